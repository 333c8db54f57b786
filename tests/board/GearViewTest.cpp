/*
 * Checks how a gear looks and moves on screen: its place, its entry slide, number colours, touch
 * and drag, the hint pulse, removal and the flickering digit. Input and animation advance only
 * when the engine steps, so the tests press, move or start something, step some frames and then
 * read the view. What the game rules would receive is recorded by the scene's mode, in its
 * selected and shifted lists. Cells are 0.6 apart; the centre of row 0 lies at y -2.54 and that of
 * column 0 at x -2.08.
 */
#include <gtest/gtest.h>

#include "art/GearArt.h"
#include "board/GearView.h"
#include "board/NumberChangeAnimation.h"
#include "engine/Label.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

using GearList = std::vector<std::shared_ptr<Gear>>;

// Numbers grow by one to the right and downwards, wrapping from 9 to 0, so no two neighbours share
// a number. Each column has a single colour.
constexpr const char* kBoard =
    "1r 2b 3y 4g 5s 6p 7k 8w\n"
    "2r 3b 4y 5g 6s 7p 8k 9w\n"
    "3r 4b 5y 6g 7s 8p 9k 0w\n"
    "4r 5b 6y 7g 8s 9p 0k 1w\n"
    "5r 6b 7y 8g 9s 0p 1k 2w\n"
    "6r 7b 8y 9g 0s 1p 2k 3w\n"
    "7r 8b 9y 0g 1s 2p 3k 4w\n"
    "8r 9b 0y 1g 2s 3p 4k 5w\n";

// Returns a copy, so a position saved before a drag can be compared with a later one. The gear
// must still have its view.
engine::Vec3 positionOf(const std::shared_ptr<Gear>& gear) {
    return gear->getGearView()->object().position();
}

TEST(GearViewPlacement, ACellGivesThePositionAndTheName) {
    TestEngine engine;
    BoardScene scene(engine);
    ASSERT_TRUE(scene.load(kBoard));
    auto view = scene.gear(3, 5)->getGearView();
    // Column 5 gives -2.08 + 5 * 0.6 = 0.92 and row 3 gives -2.54 + 3 * 0.6 = -0.74.
    EXPECT_NEAR(view->object().position().x, 0.92f, 1e-5f);
    EXPECT_NEAR(view->object().position().y, -0.74f, 1e-5f);
    EXPECT_EQ(view->object().position().z, 0.0f);
    EXPECT_EQ(view->object().name(), "3,5");
    EXPECT_EQ(view->getOriginalPosition(), view->object().position());
    EXPECT_EQ(view->object().parent(), scene.controller().getGearsParent());
}

TEST(GearViewPlacement, AnEnteringGearSlidesFromAboveAndLandsOnce) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH);
    auto gear = scene.makeGear("4g");
    ASSERT_TRUE(gear->setInitialPosition({2, 4}));
    auto view = gear->getGearView();
    EXPECT_EQ(view->object().name(), "2,4");
    // It starts at (0.32, 2.26), the height of a ninth row.
    EXPECT_NEAR(view->object().position().x, 0.32f, 1e-5f);
    // The wide tolerance leaves room for a first small step of the slide; the resting height
    // further down is checked exactly.
    EXPECT_NEAR(view->object().position().y, 2.26f, 0.05f);
    ASSERT_TRUE(scene.settle());
    EXPECT_NEAR(view->object().position().x, 0.32f, 1e-5f);
    EXPECT_NEAR(view->object().position().y, -1.34f, 1e-5f);
    EXPECT_EQ(scene.mode().shifted, GearList{gear});
    // Another 60 frames after the landing show that the mode is told once and not again on later
    // frames.
    engine.step(60);
    EXPECT_EQ(scene.mode().shifted.size(), 1u);
}

// A column refilled at once comes in as a stack: the lowest new gear from the ninth row, each one above it a
// cell higher, all sliding for the same half second, so that no two ever cover each other.
TEST(GearViewPlacement, AColumnRefilledAtOnceEntersAsAStackAndLandsTogether) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH);
    ASSERT_TRUE(scene.load(kBoard));
    // Lets the loaded views have their first frame before the column is taken apart.
    engine.step();
    constexpr int kColumn = 3;
    for (int row = 0; row < 8; ++row) {
        // The view's object and the board's cell are cleared separately; with both gone, the
        // column counts as empty and createGears() can fill eight rows.
        scene.gear(row, kColumn)->getGearView()->object().destroy();
        scene.board().setGear(row, kColumn, nullptr);
    }
    const auto entering = scene.controller().createGears(kColumn, 8);
    ASSERT_EQ(entering.size(), 8u);
    auto heightOf = [&](int row) { return scene.gear(row, kColumn)->getGearView()->object().position().y; };
    EXPECT_NEAR(heightOf(0), 2.26f, 0.2f);  // a first step of the slide is made at once
    // The stack enters with the spacing it will rest in, 7 * 0.6 = 4.2 from lowest to highest.
    // Each gear therefore covers the same 4.8, row 0 from 2.26 to -2.54 and row 7 from 6.46 to
    // 1.66.
    EXPECT_NEAR(heightOf(7) - heightOf(0), 7 * 0.6f, 1e-4f);
    int frames = 0;
    // The limit of 60 frames keeps a slide that never lands from hanging the test; the count of
    // landed gears below then fails instead.
    while (scene.mode().shifted.empty() && frames < 60) {
        for (int row = 1; row < 8; ++row) {
            EXPECT_GE(heightOf(row) - heightOf(row - 1), 0.6f - 1e-4f)
                << "frame " << frames << ", row " << row;
        }
        engine.step();
        ++frames;
    }
    EXPECT_EQ(scene.mode().shifted.size(), 8u) << "all land in the same frame";
    for (int row = 0; row < 8; ++row) {
        EXPECT_NEAR(heightOf(row), -2.54f + 0.6f * static_cast<float>(row), 1e-4f);
    }

    // As long as one gear entering alone.
    scene.gear(7, kColumn)->getGearView()->object().destroy();
    scene.board().setGear(7, kColumn, nullptr);
    // Without this the list would still hold the eight earlier landings and the loop below would
    // end at once with a count of 0.
    scene.mode().shifted.clear();
    ASSERT_EQ(scene.controller().createGears(kColumn, 1).size(), 1u);
    int alone = 0;
    while (scene.mode().shifted.empty() && alone < 60) {
        engine.step();
        ++alone;
    }
    // The single gear falls just one cell, from 2.26 to 1.66, against 4.8 for those in the stack.
    // Equal frame counts show that the slide has a fixed duration, not a fixed speed.
    EXPECT_EQ(frames, alone);
}

TEST(GearViewColours, TheNumberIsDarkOnTheLightHubs) {
    TestEngine engine;
    BoardScene scene(engine);
    for (int index = 1; index <= 9; ++index) {
        auto gear = scene.makeGear("1" + std::string(1, testing_support::colourLetter(index)));
        auto view = gear->getGearView();
        // The expected colours come from the same function that knows which hubs are light, so new
        // art needs no change here. The outline always takes the opposite colour of the number.
        const bool dark = app::gearNumberIsDark(index);
        EXPECT_EQ(view->gearNumber->color, dark ? engine::Color::black() : engine::Color::white()) << index;
        EXPECT_EQ(view->gearNumberOutlne->color, dark ? engine::Color::white() : engine::Color::black())
            << index;
        EXPECT_EQ(view->gearNumber->text, "1");
    }
}

TEST(GearViewColours, TheOutlineIsHiddenOnceTheViewStarts) {
    TestEngine engine;
    BoardScene scene(engine);
    auto gear = scene.makeGear("1r");
    auto outline = gear->getGearView()->gearNumberOutlne;
    // The outline is still enabled right after creation, because a view's start code runs on the
    // first frame.
    EXPECT_TRUE(outline->isActiveAndEnabled());
    engine.step();
    EXPECT_FALSE(outline->isActiveAndEnabled());
}

// The engine is declared before the scene because members are built in that order and the scene
// takes the engine. The control is set before the board is loaded, and one step lets the views
// start. A failed assertion inside load() leaves load() only, not the test that called it.
class GearViewTouch : public testing::Test {
protected:
    void load(Control control) {
        scene.mode().control = control;
        ASSERT_TRUE(scene.load(kBoard));
        engine.step();
    }
    TestEngine engine;
    BoardScene scene{engine};
};

TEST_F(GearViewTouch, ATapInTouchControlIsOneSelection) {
    load(Control::TOUCH);
    engine.tap(BoardScene::cellCentre(2, 3));
    EXPECT_EQ(scene.mode().selected, GearList{scene.gear(2, 3)});
}

TEST_F(GearViewTouch, ADragInTouchControlMovesNothingAndPicksNothingMore) {
    load(Control::TOUCH);
    const auto start = positionOf(scene.gear(2, 3));
    engine.press(BoardScene::cellCentre(2, 3));
    engine.step();
    engine.move(BoardScene::cellCentre(4, 5));
    engine.step(3);
    // In touch control the press alone makes the selection; moving and releasing over another gear
    // neither shifts the view nor adds a second entry.
    EXPECT_EQ(positionOf(scene.gear(2, 3)), start);
    engine.release(BoardScene::cellCentre(4, 5));
    engine.step();
    EXPECT_EQ(positionOf(scene.gear(2, 3)), start);
    EXPECT_EQ(scene.mode().selected, GearList{scene.gear(2, 3)});
}

TEST_F(GearViewTouch, APressWhileTheBoardIsBusyDoesNothing) {
    load(Control::DRAG);
    // The press is refused at its start, so the later move and release have no drag to act on.
    scene.mode().canClick = false;
    const auto start = positionOf(scene.gear(2, 3));
    engine.press(BoardScene::cellCentre(2, 3));
    engine.step();
    engine.move(BoardScene::cellCentre(2, 4));
    engine.step();
    engine.release(BoardScene::cellCentre(2, 4));
    engine.step();
    EXPECT_TRUE(scene.mode().selected.empty());
    EXPECT_EQ(positionOf(scene.gear(2, 3)), start);
}

TEST_F(GearViewTouch, ADraggedGearFollowsInFrontAndTheReleaseSelectsTheNearestGear) {
    load(Control::DRAG);
    auto dragged = scene.gear(2, 3);
    auto target = scene.gear(2, 4);
    engine.press(BoardScene::cellCentre(2, 3));
    engine.step();
    EXPECT_TRUE(dragged->getGearView()->getCanMove());
    const engine::Vec2 halfway{BoardScene::cellCentre(2, 3).x + 0.3f, BoardScene::cellCentre(2, 3).y + 0.1f};
    engine.move(halfway);
    engine.step();
    EXPECT_NEAR(positionOf(dragged).x, halfway.x, 1e-4f);
    EXPECT_NEAR(positionOf(dragged).y, halfway.y, 1e-4f);
    // While held, the gear sits at z -3, in front of its neighbours at 0; the release puts it back
    // to 0.
    EXPECT_NEAR(positionOf(dragged).z, -3.0f, 1e-4f);
    const engine::Vec2 over{BoardScene::cellCentre(2, 4).x + 0.1f, BoardScene::cellCentre(2, 4).y - 0.2f};
    engine.move(over);
    engine.step();
    engine.release(over);
    engine.step();
    // The press selects the dragged gear and the release selects the gear nearest to the drop
    // point, in that order. The view stays where it was dropped, at over.x; bringing it to a cell
    // is left to the rules.
    EXPECT_EQ(scene.mode().selected, (GearList{dragged, target}));
    EXPECT_FALSE(dragged->getGearView()->getCanMove());
    EXPECT_NEAR(positionOf(dragged).z, 0.0f, 1e-4f);
    EXPECT_NEAR(positionOf(dragged).x, over.x, 1e-4f);
}

TEST_F(GearViewTouch, AReleaseBeyondTheEdgeIsClampedToTheEdgeCell) {
    load(Control::DRAG);
    engine.press(BoardScene::cellCentre(6, 6));
    engine.step();
    engine.move({3.5f, 4.0f});
    engine.step();
    // The pointer at 3.5, 4.0 is held to the centre of the last column, -2.08 + 7 * 0.6 = 2.12,
    // and of the top row, 1.66. That makes 7,7 the nearest gear on release.
    EXPECT_NEAR(positionOf(scene.gear(6, 6)).x, 2.12f, 1e-4f);
    EXPECT_NEAR(positionOf(scene.gear(6, 6)).y, 1.66f, 1e-4f);
    engine.release({3.5f, 4.0f});
    engine.step();
    EXPECT_EQ(scene.mode().selected, (GearList{scene.gear(6, 6), scene.gear(7, 7)}));
}

TEST_F(GearViewTouch, AReleaseNearTheStartSelectsTheDraggedGearAgainAndItCanReturn) {
    load(Control::DRAG);
    auto dragged = scene.gear(4, 1);
    const auto home = positionOf(dragged);
    engine.press(BoardScene::cellCentre(4, 1));
    engine.step();
    // Both offsets are below half a cell, 0.3, so the dragged gear's own cell remains the nearest
    // and it is selected a second time.
    const engine::Vec2 near{home.x + 0.2f, home.y - 0.25f};
    engine.move(near);
    engine.step();
    engine.release(near);
    engine.step();
    EXPECT_EQ(scene.mode().selected, (GearList{dragged, dragged}));
    // What the rules do with a drag that made no swap: back to the rest position.
    dragged->moveToOriginalPosition();
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(positionOf(dragged), home);
}

TEST_F(GearViewTouch, UnselectingEndsALiveDrag) {
    load(Control::DRAG);
    auto dragged = scene.gear(1, 1);
    engine.press(BoardScene::cellCentre(1, 1));
    engine.step();
    dragged->selectGear();
    EXPECT_TRUE(dragged->getGearView()->showsSelection());
    EXPECT_EQ(dragged->getGearView()->renderer()->color, engine::Color::white());
    // Unselecting clears the mark and also ends the drag, though the pointer is still down. The
    // remaining move and release therefore change no position and select nothing more.
    dragged->unselectGear();
    EXPECT_FALSE(dragged->getGearView()->showsSelection());
    const auto start = positionOf(dragged);
    engine.move(BoardScene::cellCentre(3, 3));
    engine.step(2);
    engine.release(BoardScene::cellCentre(3, 3));
    engine.step();
    EXPECT_EQ(positionOf(dragged), start);
    EXPECT_EQ(scene.mode().selected, GearList{dragged});
}

TEST(GearViewHint, StopWithoutPulseChangesNothingAndStopRestoresTheScale) {
    TestEngine engine;
    BoardScene scene(engine);
    auto gear = scene.makeGear("1r");
    auto view = gear->getGearView();
    // A scale other than 1 shows that stopping without a pulse does not reset it, and that a pulse
    // grows from the current scale: its peak is 0.8 * 1.3 = 1.04. Stopping a pulse returns to the
    // scale it started from.
    view->object().setLocalScale({0.8f, 0.8f, 1});
    view->stopAnimation();
    EXPECT_EQ(view->object().localScale(), (engine::Vec3{0.8f, 0.8f, 1}));

    view->playScaleInOutAnimation();
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        engine.step();
        largest = std::max(largest, view->object().localScale().x);
    }
    EXPECT_NEAR(largest, 0.8f * 1.3f, 0.01f);
    EXPECT_TRUE(view->isPulsing());
    view->stopAnimation();
    EXPECT_FALSE(view->isPulsing());
    EXPECT_EQ(view->object().localScale(), (engine::Vec3{0.8f, 0.8f, 1}));
    // Further frames would reveal a pulse that kept running after the stop.
    engine.step(10);
    EXPECT_EQ(view->object().localScale(), (engine::Vec3{0.8f, 0.8f, 1}));
}

TEST(GearViewHint, ThePulseShrinksBackAndRepeats) {
    TestEngine engine;
    BoardScene scene(engine);
    auto view = scene.makeGear("1r")->getGearView();
    view->playScaleInOutAnimation();
    int peaks = 0;
    bool rising = true;
    float last = 1;
    for (int frame = 0; frame < 360; ++frame) {
        engine.step();
        const float now = view->object().localScale().x;
        // A peak is counted on the first frame that falls after a rise, so two peaks prove that
        // the scale came down and grew again.
        if (rising && now < last) {
            ++peaks;
        }
        rising = now >= last;
        EXPECT_GE(now, 1.0f - 1e-5f);
        EXPECT_LE(now, 1.3f + 1e-5f);
        last = now;
    }
    EXPECT_GE(peaks, 2);
}

TEST(GearViewRemoval, ShrinksToNothingAndIsDestroyed) {
    TestEngine engine;
    BoardScene scene(engine);
    auto gear = scene.makeGear("1r");
    auto view = gear->getGearView();
    // The particle system is fetched before the removal, while the view is certain to exist. After
    // ten frames the view is still shrinking and the burst is active; the handle turns false only
    // when the shrinking ends.
    auto burst = view->particleSystem;
    view->destroyGear();
    engine.step(10);
    ASSERT_TRUE(view);
    EXPECT_LT(view->object().localScale().x, 1.0f);
    EXPECT_TRUE(burst->object().activeInHierarchy());
    ASSERT_TRUE(scene.settle());
    EXPECT_FALSE(view);
    EXPECT_FALSE(scene.controller().getGearsParent()->findChild("1r"));
}

TEST(NumberChangeAnimation, WritesARandomDigitTwiceASecond) {
    TestEngine engine;
    auto object = engine.world().createObject("Flicker");
    auto& label = object->createChild("Digit")->addComponent<engine::Label>();
    label.text = "x";
    auto& animation = object->addComponent<NumberChangeAnimation>();
    animation.numberText = label.ref<engine::Label>();
    // At 0.4 seconds the first half second has not passed, so the label keeps its text. Each later
    // step of 0.5 seconds leaves one digit in it.
    engine.stepSeconds(0.4f);
    EXPECT_EQ(label.text, "x");
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        engine.stepSeconds(0.5f);
        ASSERT_EQ(label.text.size(), 1u);
        EXPECT_TRUE(label.text[0] >= '0' && label.text[0] <= '9');
        seen.insert(label.text);
    }
    // Digits are random and may repeat, so the test asks for five different ones in 40 readings,
    // not for a change at each reading.
    EXPECT_GE(seen.size(), 5u);
}

}  // namespace
