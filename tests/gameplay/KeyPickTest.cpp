// Gears picked with the keys: the arrows move the focus from gear to gear, Enter or Space picks, and two
// picks swap under either control style, as two taps do under touch control.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EventRecorder.h"
#include "engine/FocusNavigator.h"
#include "engine/Input.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using engine::Key;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

class KeyPick : public ::testing::TestWithParam<Control> {
protected:
    void key(Key which) {
        engine.engine().input().queueKey(which);
        engine.step();
    }

    // The cell under the focus, read from where the focused view stands.
    std::pair<int, int> focusedCell() {
        auto object = engine.engine().focus().focused();
        if (!object) {
            return {-1, -1};
        }
        const engine::Vec3 at = object->position();
        return {static_cast<int>(std::lround((at.y + 2.54f) / 0.6f)),
                static_cast<int>(std::lround((at.x + 2.08f) / 0.6f))};
    }

    // Shows the focus, then walks it with the arrows to the cell.
    void focusCell(int row, int column) {
        if (focusedCell().first < 0) {
            key(Key::Down);
        }
        for (int step = 0; step < 16 && focusedCell() != std::pair{row, column}; ++step) {
            const auto [r, c] = focusedCell();
            key(r < row ? Key::Up : r > row ? Key::Down : c < column ? Key::Right : Key::Left);
        }
        ASSERT_EQ(focusedCell(), (std::pair{row, column}));
    }

    TestEngine engine;
};

TEST_P(KeyPick, TwoPicksSwapThePairAndTheSwapStands) {
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), GetParam()));
    ASSERT_TRUE(level.start());
    auto near = level.gear(0, 2);

    focusCell(0, 2);
    key(Key::Enter);
    EXPECT_EQ(level.mode().getSelectedGears().size(), 1u);
    focusCell(4, 5);
    key(Key::Space);

    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
    EXPECT_EQ(level.gear(4, 5), near);
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
}

TEST_P(KeyPick, PickingTheSameGearTwiceIsSadAndASwapWithoutAGroupIsUndone) {
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), GetParam()));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    auto first = level.gear(3, 3);

    focusCell(3, 3);
    key(Key::Enter);
    key(Key::Enter);
    EXPECT_EQ(events.lines, (std::vector<std::string>{"sad"}));
    // The control style's own rule: drag control lets go of the gear, touch control keeps it picked.
    EXPECT_EQ(level.mode().getSelectedGears().size(), GetParam() == Control::DRAG ? 0u : 1u);

    if (GetParam() == Control::DRAG) {
        key(Key::Enter);
    }
    focusCell(3, 4);
    key(Key::Enter);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gear(3, 3), first) << "the swap made no group and was undone";
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
}

TEST_P(KeyPick, KeysPickNothingWhileTheBoardIsBusy) {
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), GetParam()));
    ASSERT_TRUE(level.start());
    focusCell(0, 2);
    level.mode().canClick = false;
    key(Key::Enter);
    level.mode().canClick = true;
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
}

INSTANTIATE_TEST_SUITE_P(BothControls, KeyPick, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

}  // namespace
