// The hint an idle player is shown, with the launcher's resolvers: five seconds after his last move two gears
// that make a move pulse; his touches stop them; and a hinted gear that goes, or a level that ends under a
// hint, leaves nothing behind that reaches a destroyed object.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "AssistedPlay.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using gameplay_test::AssistedPlay;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

// Without an argument there is no time limit, so waiting for a hint cannot end the level. The
// picture has a swap ready, so the resolvers have a move to find.
LevelFixture::Setup levelWithAMove(int seconds = Objective::kNoLimit) {
    LevelFixture::Setup setup;
    setup.moves = 20;
    setup.seconds = seconds;
    setup.picture = QuietBoard::rowWaitingForANine().picture();
    return setup;
}

// Searches the views in the world instead of the board's cells, so a pulse left on a gear that is
// no longer on the board is found too.
std::vector<std::shared_ptr<Gear>> pulsingGears(TestEngine& engine) {
    std::vector<std::shared_ptr<Gear>> gears;
    for (auto& view : engine.world().findComponents<GearView>(true)) {
        if (view->isPulsing()) {
            gears.push_back(view->getGear());
        }
    }
    return gears;
}

// Asks the move search itself whether swapping the two gears is a move. The cells come from the
// gears, so both must still be on the board.
bool stands(LevelFixture& level, const Gear& a, const Gear& b) {
    return ExhaustiveMoveSearch::stands(*level.controller().getBoard(),
                                        {a.getRow(), a.getColumn(), b.getRow(), b.getColumn()}, 3);
}

class IdleHint : public ::testing::Test {
protected:
    TestEngine engine;
    double now() { return engine.engine().time().time(); }
};

TEST_F(IdleHint, FiveSecondsAfterAMoveTwoGearsThatMakeAMovePulseUntilThePlayerTouchesThem) {
    AssistedPlay play(engine, levelWithAMove());
    auto& level = play.level();
    double settledAt = -1;
    // Notes the game time of each completed match, overwriting the one before. The -1 stands until
    // the first.
    level.mode().onMatchCompleted.add(this, "settled", [&] { settledAt = now(); });
    ASSERT_TRUE(level.start());
    level.tap(0, 2);
    level.tap(4, 5);
    ASSERT_TRUE(level.settle());
    ASSERT_EQ(level.mode().getCurrentMoves(), 19);
    // Copied now, because a later completion would overwrite settledAt while the hint is awaited.
    const double moveEnded = settledAt;

    // The bound on the steps turns a hint that never comes into a failed test instead of an
    // endless wait.
    ASSERT_TRUE(engine.stepUntil([&] { return !pulsingGears(engine).empty(); }, 60 * 10));
    // The pulse is only noticed between steps, so the measured wait may be slightly off five
    // seconds; the tolerance allows for that.
    EXPECT_NEAR(now() - moveEnded, 5.0, 0.05) << "the hint waits five seconds of game time";
    EXPECT_EQ(engine.log().count("showing hints "), 1);
    const auto hinted = pulsingGears(engine);
    ASSERT_EQ(hinted.size(), 2u);
    EXPECT_TRUE(stands(level, *hinted[0], *hinted[1])) << "the hint is a move the player can make";
    EXPECT_EQ(play.violations(), "") << "a hint changes nothing on the board";

    // The first tap selects one hinted gear and must quiet that gear alone. The second completes
    // the swap, which counts as a move and takes the moves from 19 to 18.
    level.tap(hinted[0]->getRow(), hinted[0]->getColumn());
    EXPECT_EQ(pulsingGears(engine), (std::vector<std::shared_ptr<Gear>>{hinted[1]}))
        << "the touched gear stops pulsing";
    level.tap(hinted[1]->getRow(), hinted[1]->getColumn());
    EXPECT_TRUE(pulsingGears(engine).empty()) << "the swap stops the hint";
    EXPECT_EQ(level.mode().getCurrentMoves(), 18);

    ASSERT_TRUE(level.settle());
    EXPECT_TRUE(pulsingGears(engine).empty());
    EXPECT_EQ(play.violations(), "");
    // The listener writes to a local variable that is destroyed before the level is, so it must be
    // removed here.
    level.mode().onMatchCompleted.remove(this, "settled");
}

TEST_F(IdleHint, AHintedGearTakenOffTheBoardIsLetGoAndTheNextHintShowsGearsThatStand) {
    AssistedPlay play(engine, levelWithAMove());
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    ASSERT_TRUE(engine.stepUntil([&] { return !pulsingGears(engine).empty(); }, 60 * 10));
    // The shared pointer keeps the gear alive after it leaves the board, so its missing view can
    // still be checked.
    const auto hinted = pulsingGears(engine).front();

    level.mode().useMegaGear(hinted->getNumber());  // the mega gear chooser takes the hinted gear's number
    ASSERT_TRUE(level.settle());

    EXPECT_FALSE(hinted->getGearView()) << "its view shrank away";
    EXPECT_TRUE(pulsingGears(engine).empty());
    EXPECT_EQ(play.violations(), "");
    ASSERT_TRUE(engine.stepUntil([&] { return !pulsingGears(engine).empty(); }, 60 * 10));
    for (const auto& gear : pulsingGears(engine)) {
        // Compares by identity: each pulsing gear must be the very one in the cell it reports, not
        // a removed gear whose place another has taken.
        EXPECT_EQ(level.gear(gear->getRow(), gear->getColumn()), gear);
    }
}

TEST_F(IdleHint, ALevelThatEndsUnderAHintLeavesNoPulseBehind) {
    // Seven seconds outlast the five-second wait for the hint by about two, so the time runs out
    // while the gears still pulse.
    AssistedPlay play(engine, levelWithAMove(7));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    ASSERT_TRUE(engine.stepUntil([&] { return !pulsingGears(engine).empty(); }, 60 * 10));
    const auto hinted = pulsingGears(engine);

    ASSERT_TRUE(engine.stepUntil([&] { return !level.modeAlive(); }, 60 * 5)) << "the seconds run out";
    // Three more seconds give a pulse that was not stopped the time to run on after its view is
    // gone.
    engine.stepSeconds(3);

    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::FAILED);
    EXPECT_TRUE(engine.world().findComponents<GearView>(true).empty());
    for (const auto& gear : hinted) {
        EXPECT_FALSE(gear->getGearView());
    }
    EXPECT_FALSE(play.hint());
}

}  // namespace
