// What the casual player can see on a board: neighbour swaps that stand and mega gear taps, with what each
// removes at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bot/CasualOptions.h"
#include "support/BoardPicture.h"

using testing_support::BoardPicture;

namespace {

BoardSnapshot snapshotOf(const char* picture) {
    std::string error;
    auto parsed = BoardPicture::parse(picture, error);
    EXPECT_TRUE(parsed) << error;
    BoardSnapshot snapshot(parsed ? parsed->size() : 0, LevelType::COLOR_MATCH);
    for (int row = 0; row < snapshot.getSize(); ++row) {
        for (int column = 0; column < snapshot.getSize(); ++column) {
            const auto& drawn = parsed->at(row, column);
            auto& cell = snapshot.at(row, column);
            cell.present = !drawn.empty;
            cell.number = drawn.number;
            cell.sprite = drawn.spriteIndex;
            cell.type = drawn.kind.value_or(GearType::NORMAL_GEAR);
        }
    }
    return snapshot;
}

// Rows count from the bottom (the picture's last line is row 0): two reds in row 1 and a third below the
// gap, cell 2; the red at the top right, cell 15, only a far swap would bring in.
constexpr const char* kBoard =
    "1b 2y 3g 4r\n"
    "5g 6s 7b 8y\n"
    "9r 0r 1y 2b\n"
    "3b 4g 5r 6s\n";

bool has(const std::vector<CasualPlayer::Option>& options, int a, int b) {
    return std::any_of(options.begin(), options.end(), [a, b](const CasualPlayer::Option& option) {
        return (option.cellA == a && option.cellB == b) || (option.cellA == b && option.cellB == a);
    });
}

TEST(CasualOptions, OnlyNeighbourSwapsThatStandWithWhatTheyTakeAtOnce) {
    const auto options = casualOptions(snapshotOf(kBoard), CasualBoardView{});
    ASSERT_FALSE(options.empty());
    for (const auto& option : options) {
        EXPECT_TRUE(areNeighbours(option.cellA, option.cellB, 4)) << option.cellA << " " << option.cellB;
        EXPECT_FALSE(option.megaGear);
        EXPECT_EQ(option.removed, 3);
    }
    EXPECT_TRUE(has(options, 2, 6));    // the red below the gap goes up
    EXPECT_FALSE(has(options, 15, 6));  // the far red is not thought of
}

TEST(CasualOptions, AMoveTheGameRefusedIsNotOfferedAgain) {
    CasualBoardView view;
    view.failedMoves = {{2, 6}, {6, 2}};
    EXPECT_FALSE(has(casualOptions(snapshotOf(kBoard), view), 2, 6));
}

TEST(CasualOptions, ASelectedGearPairsWithTheNextTapUnderTouch) {
    CasualBoardView view;
    view.selected = 2;
    view.nothingSelected = false;
    const auto options = casualOptions(snapshotOf(kBoard), view);
    ASSERT_FALSE(options.empty());
    for (const auto& option : options) {
        EXPECT_EQ(option.cellA, 2);
    }
}

TEST(CasualOptions, AMegaGearIsATapUnlessAGearIsHeldUnderDrag) {
    constexpr const char* withMega =
        "1b 2y 3g 4r\n"
        "5g 6sM 7b 8y\n"
        "9r 0r 1y 2b\n"
        "3b 4g 5r 6s\n";
    const auto options = casualOptions(snapshotOf(withMega), CasualBoardView{});
    EXPECT_TRUE(std::any_of(options.begin(), options.end(), [](const CasualPlayer::Option& option) {
        return option.megaGear && option.cellA == 9 && option.cellB == 9;
    }));
    CasualBoardView dragging;
    dragging.control = Control::DRAG;
    dragging.nothingSelected = false;
    const auto whileHeld = casualOptions(snapshotOf(withMega), dragging);
    EXPECT_TRUE(std::none_of(whileHeld.begin(), whileHeld.end(),
                             [](const CasualPlayer::Option& option) { return option.megaGear; }));
}

}  // namespace
