// The HUD against a game-play mode that raises its events by hand: wiring, labels, stocks, music and the
// booster buttons pressed the way a player presses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "support/TestEngine.h"
#include "ui/ExpressionsManager.h"
#include "ui/HudTestSupport.h"
#include "ui/MegaGearBox.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

using hud_test::descendant;
using hud_test::labelText;
using hud_test::where;

namespace {

// Builds the HUD from its template over a game-play mode that has no level behind it, raises the
// mode's events by hand and reads the labels, buttons and listener counts that result. openHud
// keeps the order a level uses: make the HUD, hand it the mode, show the level number. Labels
// follow an event at once, while start-up work such as binding the canvas waits for a step.
// Booster tests tap the widgets' places on the screen; the stored stock and the mode's canClick
// decide whether a press counts.
class HudTest : public ::testing::Test {
protected:
    // The level the HUD stands over.
    static constexpr int kLevel = 12;

    HudTest() {
        // Templates must be registered before a test can make a HUD. The store starts with two
        // gear hammers and one mega gear; tests that need other stocks store their own before
        // calling openHud.
        hud_test::registerTemplates(test);
        hud_test::storeSettings(2, 1);
        auto modeObject = test.world().createObject("IGamePlayMode");
        mode = &modeObject->addComponent<ObjectiveGamePlayMode>();
    }

    // The HUD as the level creates it: made from its template, then wired.
    UIHandler& openHud() {
        // Kept in the fixture because label and button search below it, so neither may be used
        // before a HUD has been made.
        hudObject = test.engine().resources().instantiate("GamePlayUI");
        auto& handler = *hudObject->getComponent<UIHandler>();
        handler.setObjectiveGamePlayMode(*mode);
        handler.showLevelNumber(kLevel);
        return handler;
    }
    std::string label(std::string_view name) { return labelText(*hudObject, name); }
    engine::Button& button(std::string_view name) {
        return *descendant(*hudObject, name).getComponent<engine::Button>();
    }

    // Members are destroyed in reverse order, so state is built before the engine and outlives it.
    // Keep it declared first.
    hud_test::ProgramState state;
    testing_support::TestEngine test;
    // Borrowed: the component belongs to its object in the world, and this pointer is good only as
    // long as that object is.
    ObjectiveGamePlayMode* mode = nullptr;
    engine::Ref<engine::SceneObject> hudObject;
};

TEST_F(HudTest, WiringShowsTheLevelAndFollowsTheScore) {
    openHud();
    test.step();
    EXPECT_EQ(label("LevelNum"), "Level 12");
    mode->addScore(30);
    EXPECT_EQ(label("ScoreText"), "Score:30");
    // addScore adds to the mode's total, and the event carries that total: 30 and then 15 show as
    // 45.
    mode->addScore(15);
    EXPECT_EQ(label("ScoreText"), "Score:45");
}

TEST_F(HudTest, WiringHandsTheRobotToTheGamePlayMode) {
    auto& handler = openHud();
    test.step();
    ASSERT_TRUE(handler.getExpressionsManager());
    // Raised on the mode, not on the robot, so the trigger can arrive only if the wiring connected
    // the two.
    mode->sad.raise();
    auto animator = handler.getExpressionsManager()->object().getComponent<engine::Animator>();
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(animator->triggers().empty());
    EXPECT_EQ(animator->triggers().back().trigger, "sad");
}

TEST_F(HudTest, WithoutARobotTheScoreAndLevelAreStillShown) {
    auto bare = test.world().createObject("BareHud");
    auto& handler = bare->addComponent<UIHandler>();
    auto score = bare->createChild("Score");
    // The two labels are bound by hand, and no robot exists in this world, so the wiring has to
    // log its message and still connect the rest.
    handler.scoreText = score->addComponent<engine::Label>().ref<engine::Label>();
    auto level = bare->createChild("Level");
    handler.levelNum = level->addComponent<engine::Label>().ref<engine::Label>();
    handler.setObjectiveGamePlayMode(*mode);
    handler.showLevelNumber(kLevel);
    EXPECT_TRUE(test.log().contains(
        "UIHandler: no ExpressionsManager in the scene; the robot will not react to play"));
    mode->addScore(10);
    EXPECT_EQ(handler.scoreText->text, "Score:10");
    EXPECT_EQ(handler.levelNum->text, "Level 12");
}

class HudNumbers : public HudTest, public ::testing::WithParamInterface<int> {};

TEST_P(HudNumbers, AreShownInPlainDecimal) {
    auto& handler = openHud();
    // Needed for the last check: until moves are enabled, the HUD does not listen for them and the
    // counter stays empty.
    handler.enableMovesUI();
    const int value = GetParam();
    const std::string text = std::to_string(value);
    // Raising the event directly goes around the mode's own total, so values such as -42 can be
    // sent as they are.
    mode->onScoreUpdated.raise(value);
    EXPECT_EQ(label("ScoreText"), "Score:" + text);
    handler.setTargetText(value);
    EXPECT_EQ(label("TargetText"), text);
    mode->onMoveUpdated.raise(value);
    EXPECT_EQ(label("MoveTimeText"), text);
}

// The values cover zero, one digit, a number long enough to show up any thousands separator, and
// two negatives whose sign must stay.
INSTANTIATE_TEST_SUITE_P(Values, HudNumbers, ::testing::Values(0, 7, 1234567, -1, -42));

TEST_F(HudTest, MovesLevelShowsItsMovesAndIgnoresTheClock) {
    auto& handler = openHud();
    mode->onMoveUpdated.raise(5);
    EXPECT_EQ(label("MoveTimeText"), "") << "not listening before the level asks for moves";
    handler.enableMovesUI();
    handler.setMoves(20);
    EXPECT_EQ(label("MoveTimeHeading"), "Moves");
    EXPECT_EQ(label("MoveTimeText"), "20");
    mode->onMoveUpdated.raise(19);
    EXPECT_EQ(label("MoveTimeText"), "19");
    mode->onTimerUpdated.raise(-3);
    EXPECT_EQ(label("MoveTimeText"), "19") << "the unseen clock of a level without a time limit";
}

TEST_F(HudTest, TimedLevelShowsItsSeconds) {
    auto& handler = openHud();
    handler.enableTimerUI();
    handler.setTime(60);
    EXPECT_EQ(label("MoveTimeHeading"), "Time");
    EXPECT_EQ(label("MoveTimeText"), "60");
    mode->onTimerUpdated.raise(59);
    EXPECT_EQ(label("MoveTimeText"), "59");
    // The mirror of the moves level: with only the timer enabled, a move event must not overwrite
    // the seconds.
    mode->onMoveUpdated.raise(3);
    EXPECT_EQ(label("MoveTimeText"), "59");
}

TEST_F(HudTest, LevelWithBothLimitsReadsTimeAndShowsTheMovesBeneath) {
    auto& handler = openHud();
    handler.enableMovesUI();
    handler.setMoves(20);
    // Enabling the timer after the moves hands the heading and the main counter to the time. The
    // 20 moves already set are not lost but go to the second line.
    handler.enableTimerUI();
    handler.setTime(90);
    EXPECT_EQ(label("MoveTimeHeading"), "Time");
    EXPECT_EQ(label("MoveTimeText"), "90");
    EXPECT_EQ(label("SecondLimitText"), "Moves left: 20");
    // The counter under "Time" keeps to the seconds; the moves take the line beneath it.
    mode->onMoveUpdated.raise(19);
    EXPECT_EQ(label("MoveTimeText"), "90");
    EXPECT_EQ(label("SecondLimitText"), "Moves left: 19");
    mode->onTimerUpdated.raise(89);
    EXPECT_EQ(label("MoveTimeText"), "89");
}

TEST_F(HudTest, HidingAndShowingTheHudKeepsItsCountersRunning) {
    auto& handler = openHud();
    handler.enableMovesUI();
    // The step lets the other listeners attach first; counted earlier, the numbers below would
    // change for reasons that have nothing to do with the HUD.
    test.step();
    // Other parts of the level (its sounds) listen too; only the HUD's own listeners come and go here.
    const std::size_t scoreListeners = mode->onScoreUpdated.listenerCount();
    const std::size_t moveListeners = mode->onMoveUpdated.listenerCount();
    handler.setEnabled(false);
    // The mode still adds these 10 points although the label misses the event. The next event
    // carries the whole total, so the label then jumps from 0 to 20 with nothing lost.
    mode->addScore(10);
    mode->onMoveUpdated.raise(7);
    EXPECT_EQ(label("ScoreText"), "Score:0") << "a hidden HUD does not listen";
    EXPECT_EQ(mode->onScoreUpdated.listenerCount(), scoreListeners - 1);
    EXPECT_EQ(mode->onMoveUpdated.listenerCount(), moveListeners - 1);
    handler.setEnabled(true);
    mode->addScore(10);
    mode->onMoveUpdated.raise(6);
    EXPECT_EQ(label("ScoreText"), "Score:20");
    EXPECT_EQ(label("MoveTimeText"), "6");
    // Back to exactly the old numbers: one listener too many would mean that showing the HUD had
    // subscribed it twice.
    EXPECT_EQ(mode->onScoreUpdated.listenerCount(), scoreListeners);
    EXPECT_EQ(mode->onMoveUpdated.listenerCount(), moveListeners);
}

TEST_F(HudTest, HidingAnUnwiredHudDoesNothing) {
    // Made without openHud, so the HUD is never handed a mode and has no events to leave or join
    // when it is switched off and on.
    hudObject = test.engine().resources().instantiate("GamePlayUI");
    auto handler = hudObject->getComponent<UIHandler>();
    test.step();
    handler->setEnabled(false);
    handler->setEnabled(true);
    test.step();
    EXPECT_EQ(mode->onScoreUpdated.listenerCount(), 0u);
    EXPECT_FALSE(handler->getGamePlayMode());
}

TEST_F(HudTest, StartBindsTheCanvasToTheCamera) {
    openHud();
    auto canvas = hudObject->getComponent<engine::Canvas>();
    // Checked before any frame has run, to show that the binding comes with the HUD's start and
    // not with the wiring.
    EXPECT_FALSE(canvas->boundToCamera);
    test.step();
    EXPECT_TRUE(canvas->boundToCamera);
}

// The stored numbers of the two boosters for one run, which may lie outside the range the game
// shows.
struct Stocks {
    int gearHammers;
    int megaGears;
};

class HudStocks : public HudTest, public ::testing::WithParamInterface<Stocks> {};

TEST_P(HudStocks, ButtonsShowTheStoredStockAndCloseWhenEmpty) {
    const Stocks stocks = GetParam();
    // Replaces the stocks stored by the fixture's constructor, and has to come before openHud so
    // that the HUD starts with these.
    hud_test::storeSettings(stocks.gearHammers, stocks.megaGears);
    openHud();
    test.step();
    // A stock is shown as the game keeps it: within 0 to 999, whatever a damaged store holds.
    const auto shown = [](int stock) { return std::to_string(std::clamp(stock, 0, 999)); };
    EXPECT_EQ(labelText(descendant(*hudObject, "GearHammerBtn"), "Count"), shown(stocks.gearHammers));
    EXPECT_EQ(labelText(descendant(*hudObject, "MegaGearBtn"), "Count"), shown(stocks.megaGears));
    // Compared with the raw stock: -1 is shown as 0, and its button is closed just as for a real
    // 0.
    EXPECT_EQ(button("GearHammerBtn").interactable, stocks.gearHammers > 0);
    EXPECT_EQ(button("MegaGearBtn").interactable, stocks.megaGears > 0);
}

// The last two rows hold the damaged stores: -1 is shown as 0, while 2147483647 and 1000 are both
// shown as 999.
INSTANTIATE_TEST_SUITE_P(Stores, HudStocks,
                         ::testing::Values(Stocks{0, 0}, Stocks{3, 0}, Stocks{0, 2}, Stocks{5, 7},
                                           Stocks{-1, 1}, Stocks{2147483647, 1000}));

TEST_F(HudTest, LastGearHammerEmptiesItsButton) {
    hud_test::storeSettings(1, 0);
    // The board has to accept clicks, or the press would be ignored and the hammer kept, as in the
    // next test.
    mode->canClick = true;
    openHud();
    test.step();
    test.tap(where(*hudObject, "GearHammerBtn"));
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 0);
    EXPECT_EQ(labelText(descendant(*hudObject, "GearHammerBtn"), "Count"), "0");
    EXPECT_FALSE(button("GearHammerBtn").interactable);
    // Tapped a second time to show that the closed button stops the press before the count can
    // fall below 0.
    test.tap(where(*hudObject, "GearHammerBtn"));
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 0) << "an empty button takes no press";
}

TEST_F(HudTest, GearHammerWaitsForAStillBoard) {
    hud_test::storeSettings(2, 0);
    openHud();
    test.step();
    // The stock is there and the button is open, so the busy board is the only thing left that can
    // hold the press back.
    mode->canClick = false;
    test.tap(where(*hudObject, "GearHammerBtn"));
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 2);
    EXPECT_EQ(labelText(descendant(*hudObject, "GearHammerBtn"), "Count"), "2");
}

TEST_F(HudTest, MegaGearOnABusyBoardSpendsNothingAndOpensNothing) {
    hud_test::storeSettings(0, 2);
    openHud();
    test.step();
    mode->canClick = false;
    test.tap(where(*hudObject, "MegaGearBtn"));
    EXPECT_EQ(PlayerPrefsManager::megaGearCount(), 2);
    EXPECT_EQ(labelText(descendant(*hudObject, "MegaGearBtn"), "Count"), "2");
    // The chooser must stay away too, since opening it without taking a gear from the stock would
    // give one for free.
    EXPECT_FALSE(test.world().findComponent<MegaGearBox>());
}

TEST_F(HudTest, LastMegaGearOpensTheChooserAndHoldsTheBoard) {
    hud_test::storeSettings(0, 1);
    mode->canClick = true;
    openHud();
    test.step();
    test.tap(where(*hudObject, "MegaGearBtn"));
    // The gear is paid for when the chooser opens, not when a choice is made in it.
    EXPECT_EQ(PlayerPrefsManager::megaGearCount(), 0);
    EXPECT_EQ(labelText(descendant(*hudObject, "MegaGearBtn"), "Count"), "0");
    EXPECT_FALSE(button("MegaGearBtn").interactable);
    EXPECT_TRUE(test.world().findComponent<MegaGearBox>());
    EXPECT_FALSE(mode->canClick) << "the board ignores the player while the chooser is open";
}

struct MusicCase {
    int music;
    bool plays;
};

class HudMusic : public HudTest, public ::testing::WithParamInterface<MusicCase> {};

// Only a stored 1 plays music; the row with 2 shows that other non-zero values count as off.
TEST_P(HudMusic, PlaysExactlyWhenTheSettingIsOne) {
    hud_test::storeSettings(0, 0, 1, GetParam().music);
    openHud();
    test.step();
    auto music = hudObject->getComponent<engine::AudioSource>();
    EXPECT_EQ(music->enabled(), GetParam().plays);
    // The pause screen switches it at once.
    PlayerPrefsManager::setMusic(GetParam().plays ? 0 : 1);
    // Storing the setting does not reach the audio source by itself; checkMusic reads it again and
    // switches the source without waiting for a frame.
    hudObject->getComponent<UIHandler>()->checkMusic();
    EXPECT_EQ(music->enabled(), !GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Settings, HudMusic,
                         ::testing::Values(MusicCase{1, true}, MusicCase{0, false}, MusicCase{2, false}));

TEST_F(HudTest, MegaGearPanelOpensOnRequest) {
    auto& handler = openHud();
    ASSERT_TRUE(handler.megaGearPanel);
    // The panel is part of the HUD from the start but switched off, so opening it only has to
    // switch it on.
    EXPECT_FALSE(handler.megaGearPanel->activeSelf());
    handler.openMegaGearSelectPanel();
    EXPECT_TRUE(handler.megaGearPanel->activeSelf());
}

TEST_F(HudTest, PauseButtonOpensThePauseScreen) {
    // A bare template with nothing but the component is enough, since the test asks only whether
    // the button opens the screen.
    test.engine().resources().addTemplate("PauseUI",
                                          [](engine::SceneObject& root) { root.addComponent<PauseUI>(); });
    openHud();
    test.step();
    test.tap(where(*hudObject, "PauseBtn"));
    EXPECT_TRUE(test.world().findComponent<PauseUI>());
    EXPECT_FALSE(test.log().contains("UIHandler: the \"PauseUI\" template has no PauseUI"));
}

TEST_F(HudTest, TheHudLeavesTheBoardFree) {
    openHud();
    test.step();
    // Every widget of the HUD but the hidden panel and the robot's greeting lies outside the board's cells.
    for (auto& widget : hudObject->getComponentsInChildren<engine::Widget>()) {
        const engine::Vec3 centre = widget->object().position();
        // The world scale is needed because a widget's size is given before the scaling of the
        // objects above it.
        const engine::Vec3 scale = widget->object().worldScale();
        const float top = centre.y + widget->size.y * scale.y / 2;
        const float bottom = centre.y - widget->size.y * scale.y / 2;
        // A widget has to lie wholly above or wholly below the board. One centred at 3 with a
        // height of 1 has its bottom at 2.5 and passes; centred at 2 it would span 1.5 to 2.5 and
        // fail.
        EXPECT_TRUE(bottom >= 1.96f || top <= -2.84f)
            << widget->object().name() << " reaches into the board (" << bottom << " to " << top << ")";
        // The outer edge is the distance of the centre from the middle plus half the width, so one
        // comparison covers the left and the right side.
        EXPECT_LE(std::abs(centre.x) + widget->size.x * scale.x / 2, 2.82f) << widget->object().name();
    }
}

}  // namespace
