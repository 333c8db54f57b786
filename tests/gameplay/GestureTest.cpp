// The control rule: under touch control a tap is one pick and a drag picks nothing more; under drag control a
// drag is two picks (the pressed gear and the one under the let-go) and a tap gives its gear back. A gesture
// the style ignores is told to the player in one line.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "GameServices.h"
#include "board/BoardController.h"
#include "board/GearView.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/BoardNote.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

enum class Gesture { TapTap, Drag };

struct ControlCase {
    const char* name;
    Control control;
    Gesture gesture;
    bool swaps;
    // Which of the two gears, (0,2) pressed first and (4,5), stays selected; none when -1.
    int selectedAfter;
    std::vector<std::string> events;        // the mode's events, "sad" alone for a given-back pick
    std::optional<Control> gestureIgnored;  // the style the one line names, when the gesture is ignored
};

void PrintTo(const ControlCase& c, std::ostream* out) {
    *out << c.name;
}

class ControlRule : public ::testing::TestWithParam<ControlCase> {
protected:
    TestEngine engine;
};

TEST_P(ControlRule, SwapsExactlyWhereTheStyleSays) {
    const ControlCase& c = GetParam();
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), c.control));
    ASSERT_TRUE(level.start());
    auto first = level.gear(0, 2);
    auto second = level.gear(4, 5);
    std::vector<Control> told;
    level.mode().boardController->onGestureIgnored.add(&told, "told",
                                                       [&told](Control style) { told.push_back(style); });
    EventRecorder events(level.mode());

    if (c.gesture == Gesture::TapTap) {
        level.tap(0, 2);
        level.tap(4, 5);
    } else {
        level.drag(0, 2, 4, 5);
    }

    EXPECT_EQ(level.mode().getCurrentMoves(), c.swaps ? 19 : 20);
    EXPECT_EQ(level.gear(4, 5), c.swaps ? first : second);
    if (!c.swaps) {
        EXPECT_EQ(level.gear(0, 2), first);
        EXPECT_EQ(events.lines, c.events);
        // Nothing moved, and no gear was left lifted or away from its cell.
        EXPECT_TRUE(level.settle());
        EXPECT_EQ(first->getGearView()->object().position(),
                  engine::Vec3(LevelFixture::cellCentre(0, 2).x, LevelFixture::cellCentre(0, 2).y, 0));
    }
    const auto& selection = level.mode().getSelectedGears();
    if (c.selectedAfter < 0) {
        EXPECT_TRUE(selection.empty());
    } else {
        EXPECT_EQ(selection, (ObjectiveGamePlayMode::GearList{c.selectedAfter == 0 ? first : second}));
    }
    if (c.gestureIgnored) {
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.front(), *c.gestureIgnored);
    } else {
        EXPECT_TRUE(told.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    TapsAndDrags, ControlRule,
    ::testing::Values(
        ControlCase{"TouchTapTap", Control::TOUCH, Gesture::TapTap, true, -1, {}, std::nullopt},
        // The press picks the gear; the let-go over another gear adds nothing and the gear waits for a tap.
        ControlCase{"TouchDrag", Control::TOUCH, Gesture::Drag, false, 0, {}, Control::TOUCH},
        ControlCase{"DragDrag", Control::DRAG, Gesture::Drag, true, -1, {}, std::nullopt},
        // Each tap is a let-go on the pressed gear's own cell: the gear is given back (sad) and nothing
        // waits, so the second tap can neither swap nor take the first gear's place.
        ControlCase{"DragTapTap", Control::DRAG, Gesture::TapTap, false, -1, {"sad", "sad"}, Control::DRAG}),
    [](const auto& test) { return std::string(test.param.name); });

// A dragged view follows the finger only under drag control.
TEST(ControlRuleHeld, TheViewFollowsTheFingerOnlyUnderDrag) {
    for (const Control control : {Control::TOUCH, Control::DRAG}) {
        TestEngine engine;
        LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), control));
        ASSERT_TRUE(level.start());
        auto view = level.gear(0, 2)->getGearView();
        const engine::Vec3 rest = view->object().position();
        engine.press(LevelFixture::cellCentre(0, 2));
        engine.step();
        engine.move(LevelFixture::cellCentre(3, 4));
        engine.step(2);
        const engine::Vec3 held = view->object().position();
        if (control == Control::DRAG) {
            EXPECT_NEAR(held.x, LevelFixture::cellCentre(3, 4).x, 1e-4f);
            EXPECT_NEAR(held.y, LevelFixture::cellCentre(3, 4).y, 1e-4f);
            EXPECT_EQ(held.z, -3.0f);
        } else {
            EXPECT_EQ(held, rest);
        }
        engine.release(LevelFixture::cellCentre(3, 4));
        engine.step();
    }
}

// Under touch control a press let go off the board, or back on the pressed gear, is the one tap it was, and
// the player is told nothing.
TEST(ControlRuleHeld, AUnderTouchLetGoOffTheBoardOrOnTheGearIsATap) {
    for (const float dy : {-3.0f, 0.1f}) {
        TestEngine engine;
        LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), Control::TOUCH));
        ASSERT_TRUE(level.start());
        int told = 0;
        level.mode().boardController->onGestureIgnored.add(&told, "told", [&told](Control) { ++told; });
        auto gear = level.gear(0, 2);
        const auto from = LevelFixture::cellCentre(0, 2);
        engine.press(from);
        engine.step();
        engine.move({from.x, from.y + dy});
        engine.step();
        engine.release({from.x, from.y + dy});
        engine.step();
        EXPECT_EQ(level.mode().getSelectedGears(), (ObjectiveGamePlayMode::GearList{gear})) << dy;
        EXPECT_EQ(level.mode().getCurrentMoves(), 20);
        EXPECT_EQ(told, 0) << dy;
    }
}

// What the player reads over the board: the line appears for the other style's gesture only, names the
// gesture of the style in force and where to change it, and goes again after a few seconds.
TEST(ControlRuleNote, TheOtherStylesGestureIsToldInOneLineOverTheBoard) {
    for (const Control control : {Control::TOUCH, Control::DRAG}) {
        TestEngine engine;
        gameplay_test::GameServices services(engine);
        LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), control));
        ASSERT_TRUE(level.start());
        auto note = engine.world().findComponent<BoardNote>(true);
        ASSERT_TRUE(note);
        auto* panel = note->panel.get();
        ASSERT_NE(panel, nullptr);
        auto shown = [&] { return panel->activeInHierarchy(); };
        EXPECT_FALSE(shown());

        // The style's own gesture on a pair that makes nothing: no line.
        if (control == Control::TOUCH) {
            level.tap(1, 7);
            level.tap(4, 5);
        } else {
            level.drag(1, 7, 4, 5);
        }
        ASSERT_TRUE(level.settle());
        EXPECT_FALSE(shown());

        // The other style's gesture.
        if (control == Control::TOUCH) {
            level.drag(1, 7, 4, 5);
        } else {
            level.tap(1, 7);
        }
        EXPECT_TRUE(shown());
        EXPECT_EQ(note->text->text, control == Control::TOUCH ? "Touch control: tap one gear, then another."
                                                              : "Drag control: drag one gear onto another.");
        EXPECT_EQ(note->where->text, "The control style is changed in Settings.");
        engine.stepSeconds(note->secondsShown + 0.1f);
        EXPECT_FALSE(shown());
    }
}

}  // namespace
