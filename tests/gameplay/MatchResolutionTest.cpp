// Match resolution through real swaps: what a move removes, how the gears fall, what it scores and the
// events it raises, in their order.
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "boardmodel/GearType.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// A swap of (2, 2) and (5, 2) completes a row of three nines in row 2 and a row of three eights in row 5.
QuietBoard dualMatchBoard() {
    QuietBoard board;
    board.at(2, 0, "9o").at(2, 1, "9o").at(2, 2, "8k");
    board.at(5, 0, "8k").at(5, 1, "8k").at(5, 2, "9o");
    return board;
}

// Runs under both control styles. The engine is a fixture member, so it is built before the level
// inside the test body and outlives it.
class DualMatchTest : public ::testing::TestWithParam<Control> {
protected:
    TestEngine engine;
};

TEST_P(DualMatchTest, ClearsBothWholeRowsAndLetsTheColumnsFall) {
    LevelFixture level(engine, quietLevel(dualMatchBoard(), GetParam()));
    ASSERT_TRUE(level.start());
    // Attached after the level has started, so the counts below hold the events of the move and
    // none from the first scan.
    EventRecorder events(level.mode());
    // Holding the old gears by shared pointer keeps them alive after removal, so a refilled gear
    // cannot reuse an old address and be mistaken for one of them.
    std::shared_ptr<Gear> before[8][8];
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            before[row][column] = level.gear(row, column);
        }
    }

    level.pick(2, 2, 5, 2);

    // Two rows of eight go at 10 points a gear: 16 x 10 = 160. It is read before settling, because
    // a lucky refill could add more.
    EXPECT_EQ(level.mode().getCurrentScore(), 160);
    EXPECT_EQ(level.mode().getMoveScore(), 0);
    EXPECT_EQ(events.count("excited"), 1);
    // Row 0 is the bottom. With rows 2 and 5 gone, rows 0 and 1 stay, rows 3 and 4 drop by one to
    // 2 and 3, and rows 6 and 7 drop by two to 4 and 5.
    for (int column = 0; column < 8; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        EXPECT_EQ(level.gear(0, column), before[0][column]);
        EXPECT_EQ(level.gear(1, column), before[1][column]);
        EXPECT_EQ(level.gear(2, column), before[3][column]);
        EXPECT_EQ(level.gear(3, column), before[4][column]);
        EXPECT_EQ(level.gear(4, column), before[6][column]);
        EXPECT_EQ(level.gear(5, column), before[7][column]);
        for (int row : {6, 7}) {
            auto fresh = level.gear(row, column);
            // A null gear would differ from every old one and pass the comparisons below, so the
            // cell must be filled first.
            ASSERT_TRUE(fresh);
            for (const auto& line : before) {
                for (const auto& old : line) {
                    EXPECT_NE(fresh, old);
                }
            }
        }
    }
    // Two gears leave and two enter in each of the eight columns.
    EXPECT_EQ(events.only({"removed"}).size(), 16u);
    EXPECT_EQ(events.only({"added"}).size(), 16u);
    EXPECT_TRUE(level.settle());
}

INSTANTIATE_TEST_SUITE_P(BothControls, DualMatchTest, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

TEST(MoveScoreTest, AGearThatResistsADualMatchLeavesItsPointsPending) {
    TestEngine engine;
    QuietBoard board = dualMatchBoard();
    board.at(2, 5, "3rF");  // swept up with row 2, but only a mega gear or the hammer takes a frozen gear
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    // Kept so that the last check compares the object itself, not merely a gear that looks the
    // same.
    auto frozen = level.gear(2, 5);

    level.tap(2, 2);
    level.tap(5, 2);

    // Sixteen gears are swept up and fifteen go: 150 is paid into the score, and the 10 for the
    // frozen gear stays in the move score.
    EXPECT_EQ(level.mode().getCurrentScore(), 150);
    EXPECT_EQ(level.mode().getMoveScore(), 10);
    EXPECT_EQ(level.gear(2, 5), frozen) << "the frozen gear stays where it was";
}

// One board and what the swap of (0, 2) with (4, 5) must bring. The cells are (row, column)
// changes to the quiet board, and each case has to put at (4, 5) the gear that completes row 0.
struct ExpressionCase {
    const char* name;
    std::vector<std::pair<std::pair<int, int>, const char*>> cells;
    int score;
    std::vector<std::string> expressions;
};

class ExpressionTest : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionTest, TheSizeOfTheRemovalDecidesTheExpression) {
    TestEngine engine;
    QuietBoard board;
    for (const auto& [cell, text] : GetParam().cells) {
        board.at(cell.first, cell.second, text);
    }
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.tap(0, 2);
    level.tap(4, 5);

    // The whole list is compared, so an empty expectation demands that none of the three
    // expressions is raised.
    EXPECT_EQ(events.only({"happy", "excited", "sad"}), GetParam().expressions);
    EXPECT_EQ(level.mode().getCurrentScore(), GetParam().score);
    EXPECT_EQ(level.mode().getMoveScore(), 0);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
}

// In the case of five, the white nine lands between the pairs and fills columns 0 to 4 of row 0,
// which gives 5 x 10 = 50.
INSTANTIATE_TEST_SUITE_P(
    Groups, ExpressionTest,
    ::testing::Values(
        ExpressionCase{"ThreeIsHappy", {{{0, 0}, "9o"}, {{0, 1}, "9o"}, {{4, 5}, "9o"}}, 30, {"happy"}},
        // Alternating colours keep the run from being identical, so no mega gear is made.
        ExpressionCase{"FiveIsExcited",
                       {{{0, 0}, "9o"}, {{0, 1}, "9k"}, {{0, 3}, "9o"}, {{0, 4}, "9k"}, {{4, 5}, "9w"}},
                       50,
                       {"excited"}},
        // The intact solid gear only cracks: two gears go, and the hit scores 10 as well.
        ExpressionCase{"ThreeWithAnIntactSolidGearIsNeither",
                       {{{0, 0}, "9oS"}, {{0, 1}, "9o"}, {{4, 5}, "9k"}},
                       30,
                       {}}),
    [](const auto& test) { return std::string(test.param.name); });

// Fixes the order of events that listeners see: the expression first, then score, removal and
// refill column by column, and the move count last.
TEST(RemovalOrderTest, EachColumnIsRemovedAndRefilledBeforeTheNext) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.tap(0, 2);
    level.tap(4, 5);
    ASSERT_TRUE(level.settle());

    // Columns come in the order the walk from the swapped-in nine met them; the shown score includes the
    // move's pending points from the start, so it reads 30 throughout.
    const std::vector<std::string> expected{
        "happy",     "score 30", "removed 0,2", "added 7,2", "score 30", "removed 0,1",
        "added 7,1", "score 30", "removed 0,0", "added 7,0", "moves 19",
    };
    // Guards the iterator arithmetic below, which would run past the end of a shorter list.
    ASSERT_GE(events.lines.size(), expected.size());
    // Just the first 11 lines are compared, since what follows depends on whether the refill
    // happens to form further groups.
    EXPECT_EQ(std::vector<std::string>(events.lines.begin(), events.lines.begin() + 11), expected);
    EXPECT_EQ(events.lines.back(), "matchCompleted");
    EXPECT_EQ(events.count("matchCompleted"), 1) << "one quiet scan ends the move";
}

TEST(RemovalOrderTest, GearsAboveFallByTheNumberOfRemovedGearsBelowThem) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard()));
    ASSERT_TRUE(level.start());
    auto& mode = level.mode();
    auto row4 = level.gear(4, 3);
    auto row6 = level.gear(6, 3);
    auto row7 = level.gear(7, 3);

    // Handing the gears straight to the mode avoids the need for a real group, so the removal can
    // leave a gap: rows 2, 3 and 5 go while row 4 stays between them.
    mode.processMatchFound({level.gear(2, 3), level.gear(3, 3), level.gear(5, 3)}, false);

    // The gear of row 4 has two removed gears below it and falls to 2; those of rows 6 and 7 have
    // three below them and fall to 3 and 4.
    EXPECT_EQ(level.gear(2, 3), row4);
    EXPECT_EQ(level.gear(3, 3), row6);
    EXPECT_EQ(level.gear(4, 3), row7);
    for (int row : {5, 6, 7}) {
        EXPECT_TRUE(level.gear(row, 3)) << "row " << row << " is refilled";
    }
    EXPECT_EQ(mode.getCurrentScore(), 30);
    EXPECT_TRUE(level.settle());
}

TEST(ObjectiveCountTest, BreakingTwoSolidGearsInOneMatchMeetsTheTargetBeforeTheRefillLands) {
    TestEngine engine;
    QuietBoard board;
    board.at(0, 0, "9oS").at(0, 1, "9oS").at(4, 5, "9k").at(4, 7, "9w");
    LevelFixture::Setup setup = quietLevel(board);
    setup.targets = Objective::GearTargets{{GearType::SOLID_GEAR, 2}};
    LevelFixture level(engine, setup);
    ASSERT_TRUE(level.start());

    level.tap(0, 2);
    level.tap(4, 5);  // cracks both solid gears; only the nine goes
    // The board has to be quiet before the second move, because picks are turned away while gears
    // fall.
    ASSERT_TRUE(level.settle());
    // The count is what is still to be broken. Cracking does not lower it, so it stays at 2 until
    // the second match.
    ASSERT_EQ(level.objective()->countOfGearType(GearType::SOLID_GEAR), 2);
    // 10 for the nine that goes and 10 for each of the two hits.
    EXPECT_EQ(level.mode().getCurrentScore(), 30);

    level.tap(0, 2);
    level.tap(4, 7);  // breaks both

    // Read straight after the tap: the target is already met, yet the outcome has to wait for the
    // board to come to rest.
    EXPECT_EQ(level.objective()->countOfGearType(GearType::SOLID_GEAR), 0);
    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::PLAYING)
        << "the level is won at the quiet board, not while gears fall";
    level.settle();
    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::COMPLETED);
    EXPECT_FALSE(level.modeAlive());
}

TEST(StuckResolutionTest, AGroupOfIntactSolidGearsOnlyHandsTheBoardBackAtOnce) {
    TestEngine engine;
    QuietBoard board;
    // The swap brings the third solid nine to (0, 2), so the group is valid although none of its
    // gears can go on a first hit.
    board.at(0, 0, "9oS").at(0, 1, "9oS").at(4, 5, "9kS");
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.tap(0, 2);
    level.tap(4, 5);

    // Checked without settling first, as the board must be open again by the time the tap returns.
    EXPECT_TRUE(level.mode().canClick) << "nothing falls, so nothing else would give input back";
    EXPECT_EQ(events.count("matchCompleted"), 1);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(level.mode().getCurrentScore(), 30) << "three hits";
    EXPECT_EQ(level.gear(0, 2)->getGearType(), GearType::SOLID_GEAR);

    // The cracked gears now go with the next match that reaches them.
    EXPECT_TRUE(level.settle());
    // Picking the same gear twice raises "sad" and moves nothing, which makes it a harmless probe
    // for whether picks are accepted.
    level.tap(1, 0);
    level.tap(1, 0);
    EXPECT_EQ(events.count("sad"), 1) << "the board takes picks again";
}

}  // namespace
