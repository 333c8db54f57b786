/*
 * Tests the board's cell access and nearest-cell lookup, the countdown in GearData, the two gear
 * comparators and the step from one cell to its neighbour. The tests that need a board load the
 * same picture of 64 different gears through BoardScene, so comparing gear pointers tells exactly
 * which cell was reached. The picture is written with the top row first, which makes its last line
 * row 0. The step function and GearData are tested without an engine.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Board.h"
#include "board/GamePlayUtils.h"
#include "board/GearComparator.h"
#include "board/GearData.h"
#include "board/GearDegreeComparator.h"
#include "board/GearView.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

// A board with a distinct gear in every cell: the number is the column, the colour follows the row.
constexpr const char* kDistinct =
    "0o 1o 2o 3o 4o 5o 6o 7o\n"
    "0w 1w 2w 3w 4w 5w 6w 7w\n"
    "0k 1k 2k 3k 4k 5k 6k 7k\n"
    "0p 1p 2p 3p 4p 5p 6p 7p\n"
    "0s 1s 2s 3s 4s 5s 6s 7s\n"
    "0g 1g 2g 3g 4g 5g 6g 7g\n"
    "0y 1y 2y 3y 4y 5y 6y 7y\n"
    "0r 1r 2r 3r 4r 5r 6r 7r\n";

// The indices are signed so that cells below zero can be expressed as well.
struct Cell {
    int row;
    int column;
};

class BoardCellsOutside : public testing::TestWithParam<Cell> {};

TEST_P(BoardCellsOutside, HoldNoGearAndIgnoreWrites) {
    TestEngine engine;
    BoardScene scene(engine);
    ASSERT_TRUE(scene.load(kDistinct));
    const auto [row, column] = GetParam();
    EXPECT_EQ(scene.board().GetGear(row, column), nullptr);
    const std::string before = scene.picture();
    // The gear written is a real one from the board, so a write that went astray would show in the
    // picture. With cells counted as row * 8 + column, for example, (0, 8) would land on (1, 0).
    scene.board().setGear(row, column, scene.gear(0, 0));
    EXPECT_EQ(scene.picture(), before);
    EXPECT_FALSE(scene.board().hasGear(row, column));
}

INSTANTIATE_TEST_SUITE_P(EightByEight, BoardCellsOutside,
                         testing::Values(Cell{-1, 0}, Cell{0, 8}, Cell{8, 8}, Cell{8, 0}, Cell{0, -1}));

// hasGear depends on the gear's view, while GetGear returns whatever the cell stores. A pointer
// from GetGear therefore does not prove that the gear still has a view.
TEST(Board, CellWhoseViewIsGoneHasNoGearButStillHoldsIt) {
    TestEngine engine;
    BoardScene scene(engine);
    ASSERT_TRUE(scene.load(kDistinct));
    auto gear = scene.gear(2, 3);
    EXPECT_TRUE(scene.board().hasGear(2, 3));
    gear->getGearView()->object().destroy();
    EXPECT_FALSE(scene.board().hasGear(2, 3));
    EXPECT_EQ(scene.board().GetGear(2, 3), gear);
}

struct ClosestCase {
    engine::Vec3 position;
    Cell expected;
};

class BoardClosestGear : public testing::TestWithParam<ClosestCase> {};

TEST_P(BoardClosestGear, IsTheGearOfTheNearestCell) {
    TestEngine engine;
    BoardScene scene(engine);
    ASSERT_TRUE(scene.load(kDistinct));
    const auto& [position, expected] = GetParam();
    EXPECT_EQ(scene.board().getClosestGear(position), scene.gear(expected.row, expected.column));
}

// Cell centres are 0.6 apart, since -2.08 + 7 * 0.6 = 2.12, so the border between two cells lies
// 0.3 from a centre. An offset of 0.29 stays in column 2 and 0.31 moves on to column 3.
INSTANTIATE_TEST_SUITE_P(
    Positions, BoardClosestGear,
    testing::Values(ClosestCase{{2.12f, 1.66f, 0}, {7, 7}}, ClosestCase{{-2.08f, -2.54f, 0}, {0, 0}},
                    // 0.29 right of the centre of (3, 2), and the depth does not count.
                    ClosestCase{{-2.08f + 1.2f + 0.29f, -2.54f + 1.8f, -3}, {3, 2}},
                    ClosestCase{{-2.08f + 1.2f - 0.29f, -2.54f + 1.8f + 0.29f, 0}, {3, 2}},
                    ClosestCase{{-2.08f + 1.2f + 0.31f, -2.54f + 1.8f, 0}, {3, 3}}));

TEST(Board, ClosestGearFarOutsideIsAbsent) {
    TestEngine engine;
    BoardScene scene(engine);
    ASSERT_TRUE(scene.load(kDistinct));
    // A quotient this large does not fit an int, so the range has to be settled before any
    // conversion to a cell index.
    EXPECT_EQ(scene.board().getClosestGear({1.0e20f, 0, 0}), nullptr);
    // This lies almost five cells left of column 0, and the lookup must not clamp it to the edge.
    EXPECT_EQ(scene.board().getClosestGear({-5, 0, 0}), nullptr);
}

TEST(GearData, CountsDownWithoutLowerBound) {
    GearData data(1, 1);
    data.reduceNumberToGenerate();
    EXPECT_EQ(data.getNumberToGenerate(), 0);
    data.reduceNumberToGenerate();
    EXPECT_EQ(data.getNumberToGenerate(), -1);
    EXPECT_EQ(data.getGearType(), 1);
}

// The row comparator ignores the column, so two gears of one row compare equal. The degree
// comparator puts the highest degree first: 5, 2, 7 becomes 7, 5, 2.
TEST(GearComparators, OrderByRowAndByDegree) {
    TestEngine engine;
    BoardScene scene(engine);
    ASSERT_TRUE(scene.load(kDistinct));
    EXPECT_EQ(GearComparator::Compare(scene.gear(4, 1), scene.gear(4, 6)), 0);
    EXPECT_LT(GearComparator::Compare(scene.gear(1, 5), scene.gear(4, 0)), 0);

    std::vector<std::shared_ptr<Gear>> gears{scene.gear(0, 0), scene.gear(0, 1), scene.gear(0, 2)};
    gears[0]->setDegree(5);
    gears[1]->setDegree(2);
    gears[2]->setDegree(7);
    std::sort(gears.begin(), gears.end(), GearDegreeComparator());
    EXPECT_EQ(gears[0]->getDegree(), 7);
    EXPECT_EQ(gears[1]->getDegree(), 5);
    EXPECT_EQ(gears[2]->getDegree(), 2);
    EXPECT_EQ(GearDegreeComparator::Compare(gears[0], gears[0]), 0);
}

// The x of these vectors is the row and the y is the column.
struct StepCase {
    engine::Vec2 from;
    Direction direction;
    engine::Vec2 expected;
};

class FindGearLocation : public testing::TestWithParam<StepCase> {};

// The start is cut to whole numbers before the step: (3.7, 2.2) becomes (3, 2), and UP then gives
// (2, 2). UP lowers the row here, although higher rows stand higher in the board picture.
TEST_P(FindGearLocation, StepsFromTheTruncatedCell) {
    const auto& [from, direction, expected] = GetParam();
    EXPECT_EQ(GamePlayUtils::findGearLocation(from, direction), expected);
}

// The case of -0.5 tells truncation from rounding down: it becomes 0 and steps to -1, where
// rounding down would end at -2. A direction outside the enum steps like RIGHT.
INSTANTIATE_TEST_SUITE_P(Steps, FindGearLocation,
                         testing::Values(StepCase{{3.7f, 2.2f}, Direction::UP, {2, 2}},
                                         StepCase{{3, 2}, Direction::RIGHT, {3, 3}},
                                         StepCase{{3, 2}, Direction::LEFT, {3, 1}},
                                         StepCase{{3.9f, 2.9f}, Direction::DOWN, {4, 2}},
                                         StepCase{{-0.5f, 0}, Direction::UP, {-1, 0}},
                                         StepCase{{1, 1}, static_cast<Direction>(9), {1, 2}}));

}  // namespace
