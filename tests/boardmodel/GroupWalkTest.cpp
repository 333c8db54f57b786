// The board model's group walks give the very groups Gear::traverse gives, in its order, on boards of each
// level type with special gears and holes; so does a search's board read, also where a gear of another
// board controller stands in the board and once the controller has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assist/BoardRead.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/Gear.h"
#include "boardmodel/GroupWalk.h"
#include "boardmodel/LevelType.h"
#include "engine/SceneObject.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

// Flattens the traversal's list into raw pointers in list order. The list itself goes at return,
// so the pointers stay usable only while something else, here the scene's board, keeps the gears.
std::vector<Gear*> traversed(Gear& start) {
    Gear::GearList list;
    start.traverse(list);
    std::vector<Gear*> group;
    for (const auto& gear : list) {
        group.push_back(gear.get());
    }
    return group;
}

std::string cellText(int row, int column) {
    return "(" + std::to_string(row) + "," + std::to_string(column) + ")";
}

// Joins the cells in sequence, as in "(1,0)(1,1)", so comparing two such texts checks membership
// and order at once, and a failure prints both groups.
std::string cellsOf(const std::vector<Gear*>& group) {
    std::string text;
    for (const Gear* gear : group) {
        text += cellText(gear->getRow(), gear->getColumn());
    }
    return text;
}

// Must write cells exactly as the overload for gears does, since the two texts are compared. It
// follows the set's own iteration order, which therefore has to be the order of the walk.
std::string cellsOf(const CellSet& group) {
    std::string text;
    for (int cell : group) {
        text += cellText(BoardModel::rowOf(cell), BoardModel::columnOf(cell));
    }
    return text;
}

// One board for the parameterised test; the picture must have five rows of five cells to fit the
// scene and the loops below.
struct WalkCase {
    const char* name;
    LevelType type;
    const char* picture;
};

class GroupWalkTest : public ::testing::TestWithParam<WalkCase> {
protected:
    // Being a fixture member, the engine outlives the scene, which is a local of the test body and
    // refers to it.
    TestEngine engine;
};

TEST_P(GroupWalkTest, EveryGearsWalkIsItsTraversal) {
    const auto& param = GetParam();
    BoardScene scene(engine, param.type, 5);
    ASSERT_TRUE(scene.load(param.picture));
    // Read once for all starting cells, which holds because nothing in the loops changes the
    // board.
    const BoardModel model = readBoardModel(scene.board());
    BoardRead walker;
    walker.begin(scene.controller().ref<BoardController>());
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            auto gear = scene.gear(row, column);
            // A hole has no gear to start from; in each picture that is the "." at (2,3).
            if (!gear) {
                continue;
            }
            const std::string expected = cellsOf(traversed(*gear));
            // A fresh set for each start, so that no cells of the previous walk count towards this
            // one.
            CellSet group;
            const int cell = BoardModel::cellOf(row, column);
            group_walk::group(model, cell, model.at(cell), param.type, group);
            // The expectations don't abort the test, so one run reports every starting cell that
            // disagrees.
            EXPECT_EQ(cellsOf(group), expected) << "from (" << row << ", " << column << ")";
            EXPECT_EQ(cellsOf(walker.walk(*gear)), expected)
                << "read, from (" << row << ", " << column << ")";
        }
    }
    walker.end();
}

INSTANTIATE_TEST_SUITE_P(Boards, GroupWalkTest,
                         ::testing::Values(WalkCase{"Number", LevelType::NUMBER_MATCH,
                                                    "1r 1b 1y 2g 2g\n"
                                                    "1r 3b 1yS 1g 2gT\n"
                                                    "1r 1rF 1y . 2g\n"
                                                    "4s 1b 1yM 1g 4s\n"
                                                    "4s 4b 4y 1gN 4sC\n"},
                                           WalkCase{"Colour", LevelType::COLOR_MATCH,
                                                    "1r 2r 3r 4b 5b\n"
                                                    "6r 7b 8rS 9r 0bT\n"
                                                    "1r 2rF 3r . 5r\n"
                                                    "1y 2r 3rM 4r 5y\n"
                                                    "1y 2y 3y 4rN 5yC\n"},
                                           WalkCase{"ColourAndNumber", LevelType::COLOR_AND_NUMBER_MATCH,
                                                    "1r 1r 1b 2g 2g\n"
                                                    "1r 1b 1rS 2g 2gT\n"
                                                    "1r 1rF 1r . 2g\n"
                                                    "3s 3s 1rM 1r 3s\n"
                                                    "3s 3s 3s 1rN 3sC\n"}),
                         [](const auto& test) { return std::string(test.param.name); });

class BoardReadEdgeTest : public ::testing::Test {
protected:
    TestEngine engine;
};

TEST_F(BoardReadEdgeTest, AGearOfAnotherControllerIsWalkedOnItsOwnBoard) {
    BoardScene here(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        here.load("2r 3r 2r\n"
                  "1r 9r 3r\n"
                  "2r 3r 2r\n"));
    // The stranger's number 1 also matches (2,1), (1,2) and (0,1) on this board, while in the
    // first board those cells hold 3s. A walk that strayed onto the stranger's own board would
    // thus collect more than the two cells expected below.
    BoardScene there(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        there.load("1b 1b 5b\n"
                   "5b 1b 1b\n"
                   "5b 1b 5b\n"));
    // The middle gear of the other board stands in this board too. A walk reads the board it starts on as
    // one board model, so it takes the stranger in by its number and goes on over this board's gears only.
    auto stranger = there.gear(1, 1);
    here.board().setGear(1, 1, stranger);
    auto start = here.gear(1, 0);
    const auto expected = traversed(*start);
    // Pins the traversal to a literal result first, so the later comparison can't pass merely
    // because both walks go wrong alike.
    ASSERT_EQ(cellsOf(expected), "(1,0)(1,1)") << "the walk stays on the board it starts from";

    BoardRead walker;
    walker.begin(here.controller().ref<BoardController>());
    EXPECT_EQ(cellsOf(walker.walk(*start)), cellsOf(expected));
    walker.end();
    // The other scene is declared later and so destroyed first; clearing the cell keeps this board
    // from still holding its gear by then.
    here.board().setGear(1, 1, nullptr);
}

TEST_F(BoardReadEdgeTest, AGoneControllerLeavesEveryGearAlone) {
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 1r 1r\n"
                   "1r 1r 1r\n"
                   "1r 1r 1r\n"));
    // Fetched while the controller still exists. All nine gears are identical, so a group of one
    // can only come from the controller's absence, not from a lack of matches.
    auto gear = scene.gear(1, 1);
    scene.controller().object().destroy();
    ASSERT_EQ(traversed(*gear).size(), 1u);

    BoardRead walker;
    walker.begin();  // named by the first walk's gear
    EXPECT_EQ(walker.walk(*gear).size(), 1u);
    // Checked after the walk, because until then the walker has been given no gear to find a board
    // through.
    EXPECT_EQ(walker.board(), nullptr);
    walker.end();
}

}  // namespace
