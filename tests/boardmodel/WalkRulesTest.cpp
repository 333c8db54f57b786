// The group walks' rules on boards written out, top row first: what a walk collects and in which order, how
// a frozen gear stops it, the run of identical gears and the lines a group links along. The live gears'
// walks are these (GroupWalkTest checks that they agree).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"
#include "boardmodel/GroupWalk.h"
#include "support/BoardModelPicture.h"

using testing_support::boardModelOf;
using testing_support::cellsText;

namespace {

struct WalkCase {
    const char* name;
    LevelType type;
    const char* picture;
    int row;
    int column;
    const char* group;
};

class WalkRulesTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkRulesTest, CollectsTheGroupInWalkingOrder) {
    const WalkCase& c = GetParam();
    const BoardModel board = boardModelOf(c.picture);
    const int start = BoardModel::cellOf(c.row, c.column);
    CellSet group;
    group_walk::group(board, start, board.at(start), c.type, group);
    EXPECT_EQ(cellsText(group), c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, WalkRulesTest,
    ::testing::Values(
        // The run and the two reds above it, each reached in walking order.
        WalkCase{"ARunAndWhatTouchesIt", LevelType::COLOR_MATCH,
                 "1b 2b 3b 4b 5b\n"
                 "1g 2r 3g 4r 5g\n"
                 "1r 2r 3r 4r 5g\n"
                 "1g 2b 3g 4b 5b\n"
                 "1y 2y 3y 4y 5y\n",
                 2, 0, "2,0 2,1 3,1 2,2 2,3 3,3"},
        WalkCase{"AFrozenGearStopsTheRun", LevelType::COLOR_MATCH,
                 "1b 2b 3b 4b 5b\n"
                 "1g 2g 3g 4b 5g\n"
                 "1r 2r 3rF 4r 5r\n"
                 "1g 2b 3g 4b 5b\n"
                 "1y 2y 3y 4y 5y\n",
                 2, 0, "2,0 2,1"},
        WalkCase{"NothingBeyondAFrozenGearWithoutAnotherPath", LevelType::COLOR_MATCH,
                 "1r 2r 3r\n"
                 "1g 2g 3g\n"
                 "1r 2rF 3r\n",
                 0, 0, "0,0"},
        // Once the middle row matches too, the far gear is reached around the frozen one.
        WalkCase{"BeyondAFrozenGearThroughAnotherPath", LevelType::COLOR_MATCH,
                 "1r 2r 3r\n"
                 "1r 2g 3r\n"
                 "1r 2rF 3r\n",
                 0, 0, "0,0 1,0 2,0 2,1 2,2 1,2 0,2"},
        WalkCase{"AWalkFromAFrozenGearTakesItFirst", LevelType::NUMBER_MATCH,
                 "1r 2r 3r\n"
                 "1g 2g 3g\n"
                 "4r 4bF 4y\n",
                 0, 1, "0,1 0,2 0,0"}),
    [](const auto& test) { return std::string(test.param.name); });

struct RunCase {
    const char* name;
    const char* picture;
    const char* group;
    const char* run;
};

class RunRulesTest : public ::testing::TestWithParam<RunCase> {};

// Walked from (0,0) on a number level.
TEST_P(RunRulesTest, KeepsTheRunOfIdenticalGearsTheWalkEndsOn) {
    const RunCase& c = GetParam();
    const BoardModel board = boardModelOf(c.picture);
    CellSet group;
    CellSet run;
    group_walk::groupAndRun(board, 0, board.at(0), LevelType::NUMBER_MATCH, group, run);
    EXPECT_EQ(cellsText(group), c.group);
    EXPECT_EQ(cellsText(run), c.run);
}

INSTANTIATE_TEST_SUITE_P(Boards, RunRulesTest,
                         ::testing::Values(RunCase{"FourIdenticalGearsFillBoth",
                                                   "1r 2r 3r 4r\n"
                                                   "1g 2b 3g 4b\n"
                                                   "5y 6y 7y 8y\n"
                                                   "3r 3r 3r 3r\n",
                                                   "0,0 0,1 0,2 0,3", "0,0 0,1 0,2 0,3"},
                                           // The last gear matches by number only and, looking back at
                                           // the one before, empties the run.
                                           RunCase{"ANumberOnlyMatchLookingBackEmptiesTheRun",
                                                   "1r 2r 3r\n"
                                                   "5g 6g 7g\n"
                                                   "3r 3r 3b\n",
                                                   "0,0 0,1 0,2", ""}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(WalkRules, AnLShapeLinksItsRowAndColumnOnce) {
    const BoardModel board = boardModelOf(
        "1r 2r 3r\n"
        "3g 6g 7g\n"
        "3r 3b 5b\n");
    CellSet pool;
    for (const int cell : {BoardModel::cellOf(0, 0), BoardModel::cellOf(0, 1), BoardModel::cellOf(1, 0)}) {
        pool.insert(cell);
    }
    std::uint8_t rows = 0;
    std::uint8_t columns = 0;
    group_walk::links(board, 0, pool, rows, columns);
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(rows, 1u) << "row 0 only";
    EXPECT_EQ(columns, 1u) << "column 0 only";
}

}  // namespace
