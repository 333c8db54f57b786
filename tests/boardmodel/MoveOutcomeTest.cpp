// The board model's judgement of a move, on boards written out: which swaps stand, how many gears they take
// at once, the mega gears they make and the gears that resist; the firing of a mega gear; the fall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardmodel/BoardModel.h"
#include "boardmodel/MoveOutcome.h"
#include "support/BoardModelPicture.h"

using testing_support::boardModelOf;

namespace {

// Checks the rules for swaps, mega gears and falls on boards small enough to count by hand.
// modelOf turns a picture into a BoardModel, cellOf turns a Cell into the number the rules take,
// and the tests compare the returned outcome with literal figures. Firing a mega gear leaves the
// model alone and puts the new board in the outcome, while fall changes the model itself. Row 0 is
// the bottom row, although the pictures start at the top.
struct Cell {
    int row;
    int column;
};

BoardModel modelOf(const char* picture, const std::vector<Cell>& cracked = {}) {
    BoardModel model = boardModelOf(picture);
    for (const auto& [row, column] : cracked) {
        // State 1 marks a solid gear that has already cracked, so the next match takes it instead
        // of cracking it.
        model.at(row, column).state = 1;
    }
    return model;
}

int cellOf(Cell cell) {
    return BoardModel::cellOf(cell.row, cell.column);
}

struct SwapCase {
    const char* name;
    LevelType type;
    const char* picture;  // top row first
    Cell first;
    Cell second;
    bool stands;
    // Gears that resist are not counted, but four that make a mega gear still count as four.
    int removed;
    int megaGearsMade;
    std::vector<Cell> cracked;
};

class SwapOutcomeTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapOutcomeTest, ForeseesWhatTheSwapTakesAtOnce) {
    const SwapCase& c = GetParam();
    const auto model = modelOf(c.picture, c.cracked);
    const auto outcome = move_rules::trySwap(model, cellOf(c.first), cellOf(c.second), MatchRules{c.type});
    EXPECT_EQ(outcome.stands, c.stands);
    EXPECT_EQ(outcome.gearsLeaving(), c.removed);
    EXPECT_EQ(outcome.megaGearsMade.size(), c.megaGearsMade);
}

// Swapping 5r in row 0 with 1y above it makes row 1 read 9r 0r 5r 2b, three reds side by side.
// Their numbers 9, 0 and 5 differ, so under NUMBER_MATCH the same swap makes no group.
constexpr const char* kThreeReds =
    "1b 2y 3g 4s\n"
    "5g 6s 7b 8y\n"
    "9r 0r 1y 2b\n"
    "3b 4g 5r 6s\n";

// Differs from the board above only in the S on 9r, so a different count comes from the solid gear
// alone.
constexpr const char* kSolidInTheRow =
    "1b 2y 3g 4s\n"
    "5g 6s 7b 8y\n"
    "9rS 0r 1y 2b\n"
    "3b 4g 5r 6s\n";

// Four identical: 5r moves up into row 2 and completes 5r 5r 5r 5r. Frozen: 7pF moves up between
// two 7p, which go while it stays, hence 2. Two groups: 7r and 4y trade places, giving 5y 6y 4y 8p
// in row 2 and 3p 7r 5r 6r in row 0; both rows go whole, so 8p and 3p join the six matched gears.
// Those two cells are not neighbours, so distance alone does not refuse a swap.
INSTANTIATE_TEST_SUITE_P(
    Boards, SwapOutcomeTest,
    ::testing::Values(
        SwapCase{"ThreeInARow", LevelType::COLOR_MATCH, kThreeReds, {0, 2}, {1, 2}, true, 3, 0, {}},
        SwapCase{"EitherOrderOfPicks", LevelType::COLOR_MATCH, kThreeReds, {1, 2}, {0, 2}, true, 3, 0, {}},
        SwapCase{"NoGroupIsUndone", LevelType::COLOR_MATCH, kThreeReds, {3, 0}, {3, 1}, false, 0, 0, {}},
        SwapCase{"NumbersDoNotMatchOnAColourLevel",
                 LevelType::NUMBER_MATCH,
                 kThreeReds,
                 {0, 2},
                 {1, 2},
                 false,
                 0,
                 0,
                 {}},
        SwapCase{"FarApartGearsSwapToo", LevelType::COLOR_MATCH, kThreeReds, {0, 2}, {3, 3}, false, 0, 0, {}},
        SwapCase{"FourIdenticalMakeAMegaGear",
                 LevelType::COLOR_MATCH,
                 "1b 2y 3g 4s\n"
                 "5r 5r 6b 5r\n"
                 "7g 8s 5r 9y\n"
                 "1y 2g 3s 4b\n",
                 {1, 2},
                 {2, 2},
                 true,
                 4,
                 1,
                 {}},
        SwapCase{"AnIntactSolidGearOnlyCracks",
                 LevelType::COLOR_MATCH,
                 kSolidInTheRow,
                 {0, 2},
                 {1, 2},
                 true,
                 2,
                 0,
                 {}},
        SwapCase{"ACrackedSolidGearGoes",
                 LevelType::COLOR_MATCH,
                 kSolidInTheRow,
                 {0, 2},
                 {1, 2},
                 true,
                 3,
                 0,
                 {{1, 0}}},
        SwapCase{"ASwappedFrozenGearPullsInItsNeighboursAndStays",
                 LevelType::NUMBER_MATCH,
                 "1r 2b 3y 4g\n"
                 "5s 7p 6k 7p\n"
                 "8w 9o 7pF 0r\n"
                 "1b 2y 3g 4s\n",
                 {1, 2},
                 {2, 2},
                 true,
                 2,
                 0,
                 {}},
        SwapCase{"TwoGroupsAtOnceSweepTheirRows",
                 LevelType::COLOR_MATCH,
                 "1g 2s 3b 4k\n"
                 "5y 6y 7r 8p\n"
                 "9b 0k 1s 2g\n"
                 "3p 4y 5r 6r\n",
                 {2, 2},
                 {0, 1},
                 true,
                 8,
                 0,
                 {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MegaGearOutcome, TakesEveryGearOfItsNumberButAnIntactSolidGear) {
    const auto model = modelOf(
        "3rM 1b 2y 3g\n"
        "4s 3pS 5k 6w\n"
        "7o 8r 3bF 9g\n"
        "3y 0s 1k 2p\n");
    const auto outcome = move_rules::fireMegaGear(model, BoardModel::cellOf(3, 0));
    EXPECT_TRUE(outcome.stands);
    // The mega gear, the green and the yellow three, and the frozen three; the solid three cracks.
    EXPECT_EQ(outcome.gearsLeaving(), 4);
    EXPECT_EQ(outcome.resisting.size(), 1);
    // The model is const, so the crack in 3pS shows only on the outcome's board.
    EXPECT_EQ(outcome.board.at(2, 1).state, 1);
    EXPECT_FALSE(move_rules::fireMegaGear(model, BoardModel::cellOf(3, 1)).stands)
        << "only a mega gear can be fired";
    EXPECT_FALSE(move_rules::trySwap(model, 0, BoardModel::cellOf(5, 5), MatchRules{}).stands)
        << "a cell off the board";
}

TEST(Fall, EachColumnFallsOverItsRemovedCellsAndLeavesTheTopEmpty) {
    auto model = modelOf(
        "1b 2y 3g\n"
        "4s 5p 6k\n"
        "7w 8o 9r\n");
    CellSet removed;
    removed.insert(BoardModel::cellOf(0, 0));
    removed.insert(BoardModel::cellOf(1, 0));
    removed.insert(BoardModel::cellOf(1, 2));
    // Column 0 loses 7 and 4, so 1 drops to row 0. Column 2 loses 6, so 9 stays and 3 drops one
    // row. The returned set holds the cells left empty after the fall, not the removed ones: (0,
    // 0) was removed but is filled again.
    const CellSet emptied = move_rules::fall(model, removed);
    EXPECT_EQ(model.at(0, 0).number, 1);
    EXPECT_FALSE(model.at(1, 0).present);
    EXPECT_FALSE(model.at(2, 0).present);
    EXPECT_EQ(model.at(0, 1).number, 8) << "a column without removals stays";
    EXPECT_EQ(model.at(0, 2).number, 9);
    EXPECT_EQ(model.at(1, 2).number, 3);
    EXPECT_FALSE(model.at(2, 2).present);
    EXPECT_EQ(emptied.size(), 3);
    EXPECT_TRUE(emptied.contains(BoardModel::cellOf(2, 0)));
    EXPECT_TRUE(emptied.contains(BoardModel::cellOf(1, 0)));
    EXPECT_TRUE(emptied.contains(BoardModel::cellOf(2, 2)));
}

}  // namespace
