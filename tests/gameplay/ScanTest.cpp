// Landings and scans: the first scan of a new board, cascades, the rescan after a change and the routine that
// closes every counted move.
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "board/BoardController.h"
#include "boardmodel/GearType.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// Counts the after-move notices that reach the views' parent.
class MoveNoticeCounter : public engine::Component {
public:
    int notices = 0;
    // Falls to false at the first notice that finds the board busy and stays there. It starts as
    // true, so it proves something only together with a notice count above zero.
    bool boardWasQuiet = true;

protected:
    void onCreate() override {
        defineOperation("onMoveCompleted", [this] {
            ++notices;
            // Looked up at each notice; if no mode is found, the board counts as not quiet.
            auto mode = world().findComponent<ObjectiveGamePlayMode>();
            boardWasQuiet = boardWasQuiet && mode && mode->canClick;
        });
    }
};

class InitialScanTest : public ::testing::TestWithParam<LevelMode> {};

TEST_P(InitialScanTest, AGroupInTheFirstFillIsRemovedAndScoredOnceTheLevelIsSetUp) {
    TestEngine engine;
    QuietBoard board;
    board.at(3, 3, "9o").at(4, 3, "9o").at(5, 3, "9o");
    LevelFixture level(engine, quietLevel(board, Control::TOUCH, GetParam()));
    // Attached before the start because the events of the first scan are what is being checked.
    EventRecorder events(level.mode());
    auto first = level.gear(3, 3);
    // A frame passes before the level is set up, and the group must still be standing after it.
    engine.step();
    EXPECT_TRUE(level.standsOnBoard(first));

    ASSERT_TRUE(level.start());

    EXPECT_FALSE(level.standsOnBoard(first));
    // A lower bound: the three nines give 30, and their refill may form more groups.
    EXPECT_GE(level.mode().getCurrentScore(), 30);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20) << "the first scan is not a move";
    // The scan that removes the nines does not raise this; the later one that finds nothing does,
    // so it comes once however long the cascade.
    EXPECT_EQ(events.count("matchCompleted"), 1);
}

INSTANTIATE_TEST_SUITE_P(BothModes, InitialScanTest,
                         ::testing::Values(LevelMode::OBJECTIVE_MODE, LevelMode::TARGET_MODE),
                         [](const auto& test) {
                             return test.param == LevelMode::OBJECTIVE_MODE ? "Objective" : "Target";
                         });

class CascadeTest : public ::testing::TestWithParam<Control> {};

TEST_P(CascadeTest, AGroupFormedByTheFallIsRemovedWithoutCountingAMove) {
    TestEngine engine;
    // The nines of row 1 go; the eights of row 2 fall beside the eight at (1, 3).
    QuietBoard board;
    // The third nine goes to (1, 2) and clears columns 0 to 2 of row 1. Everything above drops by
    // one, so the eights of (2, 1) and (2, 2) reach (1, 1) and (1, 2) next to the one at (1, 3).
    board.at(1, 0, "9o").at(1, 1, "9o").at(6, 5, "9o");
    board.at(2, 1, "8k").at(2, 2, "8k").at(1, 3, "8k");
    LevelFixture::Setup setup = quietLevel(board);
    setup.control = GetParam();
    LevelFixture level(engine, setup);
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    const std::shared_ptr<Gear> eights[] = {level.gear(2, 1), level.gear(2, 2), level.gear(1, 3)};

    if (GetParam() == Control::TOUCH) {
        level.tap(1, 2);
        level.tap(6, 5);
    } else {
        level.drag(1, 2, 6, 5);
    }
    // Before the gears land just the swapped group has been paid; the eights are found by the scan
    // after the fall.
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
    ASSERT_TRUE(level.settle());

    for (const auto& eight : eights) {
        EXPECT_FALSE(level.standsOnBoard(eight));
    }
    // 30 for the nines and 30 for the eights, or more if the refill adds groups.
    EXPECT_GE(level.mode().getCurrentScore(), 60);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(events.count("moves 19"), 1);
    EXPECT_EQ(events.count("matchCompleted"), 1) << "only the scan that finds nothing ends the move";
    EXPECT_GE(events.count("happy"), 2);
}

INSTANTIATE_TEST_SUITE_P(BothControls, CascadeTest, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

TEST(MoveCompletedTest, EachCountedMoveSendsOneNoticeOnceItsCascadeIsOver) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    // Set up for a second move: swapping (7, 5) with (2, 4) completes a row of eights. The first
    // match removes columns 0 to 2, away from these gears.
    board.at(7, 6, "8k").at(7, 7, "8k").at(2, 4, "8k");
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    auto gearsParent = level.controller().getGearsParent();
    ASSERT_TRUE(gearsParent);
    // Hung below the gears' parent, so it hears the notice only if that is passed on to the
    // children.
    auto& counter = gearsParent->createChild("Listener")->addComponent<MoveNoticeCounter>();

    level.tap(0, 2);
    level.tap(4, 5);
    // The match has been removed and scored by now, but the notice has to wait until the gears are
    // at rest.
    EXPECT_EQ(counter.notices, 0);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(counter.notices, 1);

    level.tap(7, 5);
    level.tap(2, 4);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(counter.notices, 2);
    EXPECT_TRUE(counter.boardWasQuiet);
}

TEST(MoveCompletedTest, ARegisteredFrozenGearSpreadsAfterTheMoveAndTheFirstFillsDoNot) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    board.at(6, 6, "3rF").at(3, 0, "4bF");
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    // The frozen gears of the first fill are not sources; (6, 6) is made one, as a refill's frozen gear is.
    level.mode().addFrozenGear(level.gear(6, 6));
    // Held from before the move to tell afterwards which neighbour was exchanged. The match falls
    // in columns 0 to 2 and leaves these cells alone.
    const std::shared_ptr<Gear> neighbours[] = {level.gear(7, 6), level.gear(6, 7), level.gear(5, 6),
                                                level.gear(6, 5)};

    level.tap(0, 2);
    level.tap(4, 5);
    ASSERT_TRUE(level.settle());

    // Exactly one spread: the registered gear freezes one neighbour, while (3, 0), which was never
    // registered, freezes none.
    EXPECT_EQ(engine.log().count("gearToFreeze -- NumberGear"), 1);
    int frozenNeighbours = 0;
    for (auto [row, column] : {std::pair{7, 6}, {6, 7}, {5, 6}, {6, 5}}) {
        frozenNeighbours += level.gear(row, column)->getGearType() == GearType::FROZEN_GEAR ? 1 : 0;
    }
    EXPECT_EQ(frozenNeighbours, 1);
    // Freezing puts a new gear in the neighbour's place instead of changing the old one, so one of
    // the four held gears is no longer on the board.
    int replaced = 0;
    for (const auto& neighbour : neighbours) {
        replaced += level.standsOnBoard(neighbour) ? 0 : 1;
    }
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(level.mode().canClick);
}

TEST(MoveCompletedTest, AFrozenGearTakenOffTheBoardSpreadsNoMore) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    board.at(6, 6, "8kF");
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    level.mode().addFrozenGear(level.gear(6, 6));
    level.mode().useMegaGear(8);  // the mega gear chooser takes the frozen eight with it
    // The removal has to be over before the next move, since spreading is tied to a counted move
    // and the swap below provides it.
    ASSERT_TRUE(level.settle());

    level.tap(0, 2);
    level.tap(4, 5);
    ASSERT_TRUE(level.settle());

    EXPECT_FALSE(engine.log().contains("gearToFreeze -- "));
}

TEST(ForcedRescanTest, ARescanOfAQuietBoardEndsAsAQuietScanDoes) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard()));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.mode().forceReScan();

    // Compared as a whole: a rescan that finds nothing raises neither a score nor a move event,
    // and it finishes within the call without a step of the engine.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"matchCompleted"}));
    EXPECT_TRUE(level.mode().canClick);
}

}  // namespace
