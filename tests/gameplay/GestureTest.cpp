// The two gestures of the help, "tap one, then the other, or drag one onto the other", under both control
// styles, and where each keeps the meaning it had.
#include <gtest/gtest.h>

#include <string>

#include "EventRecorder.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// "Tap one, then the other, or drag one onto the other", whichever control is stored.
struct Gesture {
    Control control;
    bool taps;
};

class EitherGesture : public ::testing::TestWithParam<Gesture> {
protected:
    TestEngine engine;
};

TEST_P(EitherGesture, SwapsThePairAndTheSwapStands) {
    const Gesture& g = GetParam();
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), g.control));
    ASSERT_TRUE(level.start());
    auto near = level.gear(0, 2);

    if (g.taps) {
        level.tap(0, 2);
        level.tap(4, 5);
    } else {
        level.drag(0, 2, 4, 5);
    }

    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
    EXPECT_EQ(level.gear(4, 5), near);
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
}

INSTANTIATE_TEST_SUITE_P(BothControls, EitherGesture,
                         ::testing::Values(Gesture{Control::TOUCH, true}, Gesture{Control::TOUCH, false},
                                           Gesture{Control::DRAG, true}, Gesture{Control::DRAG, false}),
                         [](const auto& test) {
                             return std::string(test.param.control == Control::TOUCH ? "Touch" : "Drag") +
                                    (test.param.taps ? "Taps" : "Drag");
                         });

// Under drag control a tap alone keeps its meaning (a let-go on its own cell: sad, and nothing waits
// selected); a second tap long after the first, or on the same gear, swaps nothing.
TEST(DragControlTaps, ALateOrRepeatedSecondTapSwapsNothing) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), Control::DRAG));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.tap(0, 2);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"sad"}));
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
    engine.stepSeconds(5);
    level.tap(4, 5);
    level.tap(4, 5);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
}

// Under touch control a press let go off the board, or on the pressed gear, is the one tap it was.
TEST(TouchControlDrags, ALetGoOffTheBoardPicksNothingMore) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), Control::TOUCH));
    ASSERT_TRUE(level.start());
    auto gear = level.gear(0, 2);
    const auto from = LevelFixture::cellCentre(0, 2);
    engine.press(from);
    engine.step();
    engine.move({from.x, from.y - 3.0f});
    engine.step();
    engine.release({from.x, from.y - 3.0f});
    engine.step();
    EXPECT_EQ(level.mode().getSelectedGears(), (ObjectiveGamePlayMode::GearList{gear}));
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
}

}  // namespace
