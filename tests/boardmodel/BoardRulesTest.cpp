// The board model's answers that the live game plays onto its gears: a removal with its hits and points,
// the fall of each column, the scan after a landing, the gears of a fired number, the hammer's blow and the
// order in which a standing swap takes its gears. Boards are written out, top row first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boardmodel/BoardModel.h"
#include "boardmodel/MoveOutcome.h"
#include "support/BoardModelPicture.h"

using testing_support::boardModelOf;
using testing_support::cellsText;

namespace {

struct Cell {
    int row;
    int column;
};

CellSet cellsOf(const std::vector<Cell>& cells) {
    CellSet set;
    for (const auto& [row, column] : cells) {
        set.insert(BoardModel::cellOf(row, column));
    }
    return set;
}

// The board of a picture, with the solid gears in the given cells cracked already.
BoardModel crackedBoard(const char* picture, const std::vector<Cell>& cracked) {
    BoardModel board = boardModelOf(picture);
    for (const auto& [row, column] : cracked) {
        board.at(row, column).state = 1;
    }
    return board;
}

struct RemovalCase {
    const char* name;
    const char* picture;
    std::vector<Cell> cracked;  // solid gears that took a hit already
    std::vector<Cell> taken;
    bool fromMegaGear;
    const char* removed;
    const char* resisting;
    int points;
};

class RemovalTest : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalTest, SaysWhatGoesWhatStaysAndWhatItScores) {
    const RemovalCase& c = GetParam();
    const BoardModel board = crackedBoard(c.picture, c.cracked);
    const MoveOutcome removal = move_rules::takeOff(board, cellsOf(c.taken), c.fromMegaGear);
    EXPECT_EQ(cellsText(removal.removed), c.removed);
    EXPECT_EQ(cellsText(removal.resisting), c.resisting);
    EXPECT_EQ(removal.points(), c.points);
}

constexpr const char* kSpecials =
    "1r 2b 3y\n"
    "4g 5sS 6pF\n"
    "7k 8w 9o\n";

INSTANTIATE_TEST_SUITE_P(
    Boards, RemovalTest,
    ::testing::Values(
        RemovalCase{"OrdinaryGearsGoAndScoreTenEach",
                    kSpecials,
                    {},
                    {{0, 2}, {0, 0}, {0, 1}},
                    false,
                    "0,2 0,0 0,1",
                    "",
                    30},
        // The solid gear's hit scores although it stays; the frozen gear stays silently.
        RemovalCase{"AnIntactSolidGearCracksAndAFrozenGearStays",
                    kSpecials,
                    {},
                    {{1, 0}, {1, 1}, {1, 2}},
                    false,
                    "1,0",
                    "1,1 1,2",
                    20},
        RemovalCase{"ACrackedSolidGearGoesWithBothItsPoints",
                    kSpecials,
                    {{1, 1}},
                    {{1, 0}, {1, 1}},
                    false,
                    "1,0 1,1",
                    "",
                    30},
        RemovalCase{"AMegaGearTakesFrozenGearsToo", kSpecials, {}, {{1, 2}, {1, 0}}, true, "1,2 1,0", "", 20},
        RemovalCase{"EmptyCellsAreLeftOut", "1r .\n2b 3y\n", {}, {{1, 1}, {0, 0}}, false, "0,0", "", 10}),
    [](const auto& test) { return std::string(test.param.name); });

// A square board whose first column holds the given cells, top first; the other columns hold blue nines.
BoardModel withFirstColumn(const std::vector<std::string>& column) {
    std::string picture;
    for (const auto& cell : column) {
        picture += cell;
        for (std::size_t other = 1; other < column.size(); ++other) {
            picture += " 9b";
        }
        picture += "\n";
    }
    return boardModelOf(picture);
}

TEST(ColumnFall, EachGearFallsByTheRemovedCellsBelowIt) {
    // A column of eight, numbered by row; rows 2, 3 and 5 go.
    const BoardModel board = withFirstColumn({"7r", "6r", "5r", "4r", "3r", "2r", "1r", "0r"});
    const CellSet removed = cellsOf({{2, 0}, {3, 0}, {5, 0}});
    std::vector<std::string> drops;
    for (const Drop& drop : move_rules::columnFall(board, 0, removed)) {
        drops.push_back(std::to_string(BoardModel::rowOf(drop.from)) + ">" +
                        std::to_string(BoardModel::rowOf(drop.to)));
    }
    EXPECT_EQ(drops, (std::vector<std::string>{"4>2", "6>3", "7>4"}));
    EXPECT_EQ(move_rules::columnFall(board, 0, CellSet{}).count, 0) << "nothing removed, nothing falls";

    BoardModel after = board;
    const CellSet emptied = move_rules::fall(after, removed);
    EXPECT_EQ(cellsText(emptied), "5,0 6,0 7,0");
    EXPECT_EQ(after.at(2, 0).number, 4);
    EXPECT_EQ(after.at(4, 0).number, 7);
    EXPECT_EQ(after.at(1, 0).number, 1) << "gears below the lowest removed cell stay";
}

TEST(ColumnFall, EmptyCellsArePassedOver) {
    const BoardModel board = withFirstColumn({"3r", ".", "1r", "0r"});
    const auto falls = move_rules::columnFall(board, 0, cellsOf({{0, 0}}));
    ASSERT_EQ(falls.count, 2);
    EXPECT_EQ(BoardModel::rowOf(falls.drops[0].to), 0);
    EXPECT_EQ(BoardModel::rowOf(falls.drops[1].from), 3);
    EXPECT_EQ(BoardModel::rowOf(falls.drops[1].to), 2);
}

struct ScanCase {
    const char* name;
    LevelType type;
    const char* picture;
    std::vector<Cell> starts;
    const char* matching;
    std::vector<std::string> groups;
};

class ScanTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanTest, GathersTheGroupsLargeEnoughInTheOrderFound) {
    const ScanCase& c = GetParam();
    std::vector<int> starts;
    for (const auto& [row, column] : c.starts) {
        starts.push_back(BoardModel::cellOf(row, column));
    }
    const ScanOutcome found = move_rules::scan(boardModelOf(c.picture), starts, MatchRules{c.type});
    EXPECT_EQ(cellsText(found.matching), c.matching);
    std::vector<std::string> groups;
    for (const CellSet& group : found.groups) {
        groups.push_back(cellsText(group));
    }
    EXPECT_EQ(groups, c.groups);
}

constexpr const char* kTwoGroups =
    "1r 2b 3y 4g\n"
    "5s 5s 5s 6p\n"
    "7k 8w 9o 0r\n"
    "2b 2b 2b 4g\n";

INSTANTIATE_TEST_SUITE_P(
    Boards, ScanTest,
    ::testing::Values(
        ScanCase{"EveryGroupTouchingAStart",
                 LevelType::NUMBER_MATCH,
                 kTwoGroups,
                 {{2, 1}, {0, 2}},
                 "2,1 2,2 2,0 0,2 0,1 0,0",
                 {"2,1 2,2 2,0", "0,2 0,1 0,0"}},
        // A group already walked is not walked again from another of its cells.
        ScanCase{"ACellOfAWalkedGroupIsPassedOver",
                 LevelType::NUMBER_MATCH,
                 kTwoGroups,
                 {{2, 0}, {2, 2}, {1, 3}},
                 "2,0 2,1 2,2",
                 {"2,0 2,1 2,2", "1,3"}},
        // A gear listed twice is walked again once its group is over; it finds nothing new.
        ScanCase{"AGearListedTwiceIsWalkedTwice",
                 LevelType::NUMBER_MATCH,
                 kTwoGroups,
                 {{1, 3}, {1, 3}},
                 "",
                 {"1,3", "1,3"}},
        ScanCase{"NumbersDoNotMatchOnAColourLevel",
                 LevelType::COLOR_MATCH,
                 "1r 2b 3y\n"
                 "5s 5p 5s\n"
                 "7k 8w 9o\n",
                 {{1, 1}},
                 "",
                 {"1,1"}},
        // Walked from, a frozen gear pulls in its two neighbours of its number, and goes with the group.
        ScanCase{"AFrozenStartPullsInItsNeighbours",
                 LevelType::NUMBER_MATCH,
                 "1r 2b 3y\n"
                 "4r 4bF 4y\n"
                 "5g 6s 7p\n",
                 {{1, 1}},
                 "1,1 1,2 1,0",
                 {"1,1 1,2 1,0"}},
        ScanCase{"EmptyStartsAreLeftOut",
                 LevelType::NUMBER_MATCH,
                 "1r .\n1r 1r\n",
                 {{1, 1}, {0, 0}},
                 "0,0 1,0 0,1",
                 {"0,0 1,0 0,1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(FiredNumber, EveryGearOfTheNumberRowZeroFirst) {
    const BoardModel board = boardModelOf(
        "7r 1b 7yF\n"
        "2g 7sS 3p\n"
        "7kM 4w 7o\n");
    EXPECT_EQ(cellsText(move_rules::gearsOfNumber(board, 7)), "0,0 0,2 1,1 2,0 2,2");
    EXPECT_TRUE(move_rules::gearsOfNumber(board, 9).empty());
}

struct HammerCase {
    const char* name;
    const char* picture;
    std::vector<Cell> cracked;
    const char* taken;
    int blows;  // solid gears the first blow reaches, 10 points each
};

class HammerTest : public ::testing::TestWithParam<HammerCase> {};

TEST_P(HammerTest, TakesFrozenGearsAndTheSolidGearsItCracks) {
    const HammerCase& c = GetParam();
    const BoardModel board = crackedBoard(c.picture, c.cracked);
    BoardModel struck = board;
    const CellSet taken = move_rules::hammerBlow(struck);
    EXPECT_EQ(cellsText(taken), c.taken);
    int blows = 0;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        blows += struck.at(cell).state - board.at(cell).state;
    }
    EXPECT_EQ(blows, c.blows);
    // The removal that follows breaks every listed solid gear and every frozen gear.
    const MoveOutcome removal = move_rules::takeOff(struck, taken, true);
    EXPECT_EQ(cellsText(removal.removed), c.taken);
    EXPECT_TRUE(removal.resisting.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boards, HammerTest,
    ::testing::Values(HammerCase{"NothingToHit", "1r 2b\n3y 4g\n", {}, "", 0},
                      HammerCase{"FrozenFirstThenIntactSolidGears",
                                 "1rS 2bF\n"
                                 "3yF 4gS\n",
                                 {},
                                 "0,0 1,1 0,1 1,0",
                                 2},
                      // The cracked solid gear takes the blow and stays: 10 + 10 + 10 for the intact one
                      // (two hits and its removal) and 10 for the cracked one.
                      HammerCase{
                          "ACrackedSolidGearOnlyTakesTheBlow", "1rS 2b\n3y 4gS\n", {{1, 0}}, "0,1", 2}),
    [](const auto& test) { return std::string(test.param.name); });

// A swap on a colour level, of the gear in `first` picked first and the one in `second`.
MoveOutcome colourSwap(const char* picture, Cell first, Cell second) {
    return move_rules::trySwap(boardModelOf(picture), BoardModel::cellOf(first.row, first.column),
                               BoardModel::cellOf(second.row, second.column),
                               MatchRules{LevelType::COLOR_MATCH});
}

TEST(SwapOrder, ADualMatchTakesEachGroupAndThenItsRowsAndColumns) {
    // The yellow picked second completes the yellows of row 2, the red picked first the reds of row 0.
    const MoveOutcome swap = colourSwap(
        "1g 2s 3b 4k\n"
        "5y 6y 7r 8p\n"
        "9b 0k 1s 2g\n"
        "3p 4y 5r 6r\n",
        {2, 2}, {0, 1});
    ASSERT_TRUE(swap.stands);
    // The group of the gear picked second first, then its row; then the other group and its row.
    EXPECT_EQ(cellsText(swap.taken), "2,2 2,1 2,0 2,3 0,1 0,2 0,3 0,0");
    EXPECT_EQ(swap.points(), 80);
    EXPECT_EQ(swap.secondMegaGear, -1);
    EXPECT_EQ(swap.firstMegaGear, -1);
}

TEST(SwapOrder, EachSwappedGearNamesTheMegaGearItsRunMade) {
    const MoveOutcome swap = colourSwap(
        "1b 2y 3g 4s\n"
        "5r 5r 6b 5r\n"
        "7g 8s 5r 9y\n"
        "1y 2g 3s 4b\n",
        {1, 2}, {2, 2});
    ASSERT_TRUE(swap.stands);
    // The red picked first completes a run of four reds in row 2; the blue picked second stands alone.
    EXPECT_EQ(swap.secondMegaGear, -1);
    ASSERT_GE(swap.firstMegaGear, 0);
    EXPECT_TRUE(swap.megaGearsMade.contains(swap.firstMegaGear));
    EXPECT_EQ(swap.board.at(swap.firstMegaGear).kind, GearType::MEGA_GEAR);
    EXPECT_FALSE(swap.taken.contains(swap.firstMegaGear)) << "the mega gear just made stays";
    EXPECT_EQ(swap.points(), 30) << "the gear that became a mega gear scores nothing";
}

}  // namespace
