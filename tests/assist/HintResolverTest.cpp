// The idle hint: offered once, five seconds after the board last settled; forgotten by the next move;
// logged but not shown with hints switched off; and deaf once the level has ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssistedLevel.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "assist/HintResolver.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "boardmodel/LevelType.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/PlayerPrefsManager.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::AssistedLevel;
using testing_support::boardWithoutMoves;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

// Judges the hint resolver from outside, by what the log says and which gear views pulse, while a
// simulated engine supplies the time. Some tests let the level run, so that search, countdown and
// display follow each other by themselves; others raise the mode's or the holder's events by hand
// to isolate one reaction. The engine belongs to the test fixture and the level is a local of each
// test, so the level is destroyed first. Boards are drawn as pictures in which the possible moves
// are known beforehand.
LevelFixture::Setup setupFor(LevelType type, std::string picture) {
    LevelFixture::Setup setup;
    setup.levelType = type;
    setup.picture = std::move(picture);
    return setup;
}

// A board with one move only: three nines of one colour, two of them side by side.
std::string boardWithOneMove() {
    return boardWithoutMoves({{4, 2, "9o"}, {4, 3, "9o"}, {0, 7, "9o"}});
}

// Goes through the views in the world, not the board, so it sees what the player sees. The order
// is that in which the world lists the views, so callers must not rely on it.
std::vector<std::shared_ptr<Gear>> pulsingGears(TestEngine& engine) {
    std::vector<std::shared_ptr<Gear>> gears;
    for (auto& view : engine.world().findComponents<GearView>()) {
        if (view->isPulsing()) {
            gears.push_back(view->getGear());
        }
    }
    return gears;
}

class HintTest : public ::testing::Test {
protected:
    TestEngine engine;
    // Overwritten by each completed move once watchMoves has run; -1 means none has been seen.
    double settledAt = -1;  // game time of the last completed move

    // The handler keeps a pointer to this fixture, so a test that calls this removes it again
    // under the same owner and name.
    void watchMoves(ObjectiveGamePlayMode& mode) {
        mode.onMatchCompleted.add(this, "watch", [this] { settledAt = engine.engine().time().time(); });
    }
    double now() { return engine.engine().time().time(); }
};

TEST_F(HintTest, AnIdlePlayerIsShownAPossibleMoveFiveSecondsAfterHisMoveAndOnlyOnce) {
    // Two nines in the bottom row and a third far away: the player completes the row.
    LevelFixture::Setup setup = setupFor(LevelType::NUMBER_MATCH, QuietBoard::rowWaitingForANine().picture());
    AssistedLevel level(engine, setup);
    auto& fixture = level.level();
    watchMoves(fixture.mode());
    ASSERT_TRUE(fixture.start());
    fixture.tap(0, 2);
    fixture.tap(4, 5);
    ASSERT_TRUE(fixture.settle());
    ASSERT_GT(fixture.mode().getCurrentScore(), 0) << "the move stood";
    // Clears what the move itself logged, so the counts below cover this idle spell alone.
    engine.log().clear();

    // Stepping stops as soon as a gear pulses, so now() on the next line is the moment the hint
    // appeared, give or take a step.
    ASSERT_TRUE(engine.stepUntil([&] { return !pulsingGears(engine).empty(); }, 60 * 20));
    EXPECT_NEAR(now() - settledAt, 5.0, 0.05) << "five seconds after the board settled";
    EXPECT_EQ(engine.log().count("showing hints "), 1);

    // The two pulsing gears are a move the player can make.
    const auto gears = pulsingGears(engine);
    ASSERT_EQ(gears.size(), 2u);
    const ExhaustiveMoveSearch::Swap swap{gears[0]->getRow(), gears[0]->getColumn(), gears[1]->getRow(),
                                          gears[1]->getColumn()};
    EXPECT_TRUE(ExhaustiveMoveSearch::stands(*fixture.controller().getBoard(), swap, 3));
    EXPECT_FALSE(level.hint()->isHintFound()) << "showing the hint ends the count";

    // Twelve seconds is more than two further waits of five, so a countdown that started itself
    // again would show up as a second entry.
    engine.stepSeconds(12);
    EXPECT_EQ(engine.log().count("showing hints "), 1) << "one idle spell, one hint";
    EXPECT_EQ(engine.log().count("no hints"), 0);
    fixture.mode().onMatchCompleted.remove(this, "watch");
}

TEST_F(HintTest, TheNextCompletedMoveForgetsTheSuggestionAtOnce) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithOneMove()));
    ASSERT_TRUE(level.level().start());
    // One second is enough for the search to deliver its suggestion but well short of the five
    // after which it would be shown and dropped.
    engine.stepSeconds(1);
    auto hint = level.hint();
    ASSERT_TRUE(hint->isHintFound()) << "the reshuffle resolver's search made a suggestion";

    // Raised by hand with no gear moved and no time stepped, so what changes below comes from the
    // event alone.
    level.mode().onMatchCompleted.raise();
    EXPECT_FALSE(hint->isHintFound());
    EXPECT_FALSE(hint->getHintGears());
}

TEST_F(HintTest, WithHintsSwitchedOffTheHintIsLoggedButNotShown) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithOneMove()));
    // Switched off before the level starts, so the whole countdown runs without hints; the six
    // seconds below outlast its five.
    PlayerPrefsManager::setHint(0);
    ASSERT_TRUE(level.level().start());
    engine.stepSeconds(6);
    EXPECT_EQ(engine.log().count("showing hints "), 1);
    EXPECT_TRUE(pulsingGears(engine).empty());
    EXPECT_TRUE(level.hint()->isHintFound()) << "kept until the next completed move";
}

TEST_F(HintTest, ACountdownEndingBeforeAnySuggestionShowsNothing) {
    // With these two times the countdown runs out before a suggestion arrives, and both fit into
    // the second stepped below.
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithOneMove()), 0.3f, 0.7f);
    ASSERT_TRUE(level.level().start());
    engine.stepSeconds(1);
    EXPECT_EQ(engine.log().count("no hints"), 1);
    EXPECT_EQ(engine.log().count("showing hints "), 0);
    EXPECT_TRUE(pulsingGears(engine).empty());
}

TEST_F(HintTest, ASuggestedCellThatHasBeenEmptiedIsSkipped) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithOneMove()));
    auto hint = level.hint();
    auto& controller = level.level().controller();
    // Both cells are still filled when the suggestion arrives, and (4, 4) is emptied afterwards,
    // so a check made on receipt alone would not be enough.
    hint->receiveHints({4, 4}, {0, 7});
    auto removed = controller.GetGear(4, 4);
    controller.clearGears({removed}, true);

    auto gears = hint->getHintGears();
    ASSERT_TRUE(gears);
    EXPECT_EQ(*gears, (std::vector<std::shared_ptr<Gear>>{controller.GetGear(0, 7)}));
}

TEST_F(HintTest, AfterTheLevelEndsSuggestionsNoLongerReachTheResolver) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithOneMove()));
    auto hint = level.hint();
    level.mode().onGameCompleted.raise(true);
    EXPECT_TRUE(engine.log().contains("destroying hint resolver "));
    EXPECT_FALSE(hint->getCounterScheduler());

    // Raised directly on the holder, without a search, so the one question is whether the resolver
    // still listens.
    level.holder().onCalculatedHints.raise({4, 4}, {0, 7});
    EXPECT_FALSE(hint->isHintFound());
    level.mode().onMatchCompleted.raise();
    // Six seconds would cover a countdown started by the completed move. Neither of its two
    // possible log entries appears, so none ran.
    engine.stepSeconds(6);
    EXPECT_EQ(engine.log().count("showing hints "), 0);
    EXPECT_EQ(engine.log().count("no hints"), 0);
}

}  // namespace
