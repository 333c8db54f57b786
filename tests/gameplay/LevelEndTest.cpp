// The end of a level: won on a quiet board, lost when the moves or the seconds run out, the end-of-level
// bonus, the result screens, the life a failed level costs, the achievements a won level earns, and nothing
// of the level touched once it has gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "AssistedPlay.h"
#include "EventRecorder.h"
#include "GameServices.h"
#include "board/GearView.h"
#include "engine/Label.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/UIHandler.h"

using gameplay_test::AssistedPlay;
using gameplay_test::GameServices;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;
using Outcome = ObjectiveGamePlayMode::LevelOutcome;

namespace {

// The nines of row 1 are completed by the swap of (1, 2) with (6, 5); the eights of row 2 then fall beside
// the eight at (1, 3), a chain of three more: 30 points for the move and 30 for its cascade.
QuietBoard boardWithAChain() {
    QuietBoard board;
    board.at(1, 0, "9o").at(1, 1, "9o").at(6, 5, "9o");
    board.at(2, 1, "8k").at(2, 2, "8k").at(1, 3, "8k");
    return board;
}

void playTheChain(LevelFixture& level) {
    level.tap(1, 2);
    level.tap(6, 5);
}

GameCompletedUIHandler* completedScreen(TestEngine& engine) {
    return engine.world().findComponent<GameCompletedUIHandler>().get();
}

GameOverUIHandler* failedScreen(TestEngine& engine) {
    return engine.world().findComponent<GameOverUIHandler>().get();
}

// The level and everything it made are gone: board, gears, HUD and robot.
void expectLevelGone(TestEngine& engine, LevelFixture& level) {
    engine.step();
    EXPECT_FALSE(level.modeAlive());
    EXPECT_FALSE(engine.world().find("IGamePlayMode"));
    EXPECT_FALSE(engine.world().find("BoardController"));
    EXPECT_FALSE(engine.world().find("GearsParent"));
    EXPECT_FALSE(engine.world().findComponent<UIHandler>());
    EXPECT_FALSE(engine.world().find("Robot-Stomach"));
    EXPECT_TRUE(engine.world().findComponents<GearView>(true).empty());
}

// ---- the bonus and the achievements of a level won at its first quiet board ---------------------------

struct LimitCase {
    const char* name;
    int moves;    // -1: no move limit
    int seconds;  // -1: no time limit
    int bonus;
    std::vector<int> achievements;  // positions earned: 6, 7 quick timed levels, 8, 9 few moves
};

void PrintTo(const LimitCase& param, std::ostream* out) {
    *out << param.name;
}

class WonAtOnce : public ::testing::TestWithParam<LimitCase> {
protected:
    TestEngine engine;
    GameServices services{engine};

    // An objective level with nothing to remove: the first scan's quiet board meets it, before the seconds
    // clock has ticked once, so the limits are still whole.
    LevelFixture::Setup setup() const {
        LevelFixture::Setup setup;
        setup.levelMode = LevelMode::OBJECTIVE_MODE;
        setup.targets = Objective::GearTargets{};
        setup.moves = GetParam().moves;
        setup.seconds = GetParam().seconds;
        setup.picture = QuietBoard().picture();
        return setup;
    }
};

TEST_P(WonAtOnce, TheCompletedScreenReceivesTheScoreWithTheBonusOfTheLimit) {
    LevelFixture level(engine, setup());
    EventRecorder events(level.mode());

    ASSERT_TRUE(level.start());

    EXPECT_EQ(level.mode().getOutcome(), Outcome::COMPLETED);
    EXPECT_EQ(level.mode().getCurrentScore(), 0);
    EXPECT_EQ(level.mode().getFinalScore(), GetParam().bonus);
    auto* screen = completedScreen(engine);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelText->text, "Level 7");
    EXPECT_EQ(screen->levelScoreText->text, "Score - " + std::to_string(GetParam().bonus));
    EXPECT_FALSE(failedScreen(engine));
    EXPECT_TRUE(engine.log().contains("currentMoveCounter = " + std::to_string(GetParam().moves)));
    EXPECT_TRUE(engine.log().contains("currentTimer = " + std::to_string(GetParam().seconds)));
    EXPECT_EQ(events.only({"gameCompleted"}), std::vector<std::string>{})
        << "a quiet board that meets the target wins before any limit is used up";
    EXPECT_EQ(services.lives().lives(), LifeCounter::maxLives) << "a won level costs no life";
    expectLevelGone(engine, level);
}

TEST_P(WonAtOnce, TheAchievementsOfTheLevelsLimitAreChecked) {
    LevelFixture level(engine, setup());
    ASSERT_TRUE(level.start());
    ASSERT_EQ(level.mode().getOutcome(), Outcome::COMPLETED);

    for (int position : {6, 7, 8, 9}) {
        const bool expected = std::find(GetParam().achievements.begin(), GetParam().achievements.end(),
                                        position) != GetParam().achievements.end();
        EXPECT_EQ(services.achieved(position), expected) << "achievement " << position;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, WonAtOnce,
    ::testing::Values(LimitCase{"TwelveMovesLeft", 12, -1, 360, {8, 9}},
                      LimitCase{"FifteenSecondsLeft", -1, 15, 150, {6, 7}},
                      // With both limits the moves decide, bonus and achievement alike.
                      LimitCase{"TwoMovesAndTwelveSecondsLeft", 2, 12, 60, {8, 9}},
                      LimitCase{"NoMoveAndTwelveSecondsLeft", 0, 12, 120, {8, 9}},
                      // The smallest count left still pays: one move, or one second.
                      LimitCase{"OneMoveLeft", 1, -1, 30, {8, 9}},
                      LimitCase{"OneMoveAndTwelveSecondsLeft", 1, 12, 30, {8, 9}},
                      LimitCase{"OneSecondLeft", -1, 1, 10, {6, 7}}, LimitCase{"NoLimits", -1, -1, 0, {}},
                      // The bonus stops at the top of the score's range, not past it.
                      LimitCase{"MostMovesAScoreHolds", 2147483647, -1, 2147483647, {8, 9}},
                      LimitCase{"MostSecondsAScoreHolds", -1, 2147483647, 2147483647, {6, 7}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- levels played to their end ------------------------------------------------------------------------

class PlayedToTheEnd : public ::testing::Test {
protected:
    TestEngine engine;
    GameServices services{engine};

    static LevelFixture::Setup targetLevel(int scoreToReach, int moves) {
        LevelFixture::Setup setup;
        setup.levelMode = LevelMode::TARGET_MODE;
        setup.targets.reset();
        setup.scoreToReach = scoreToReach;
        setup.moves = moves;
        setup.picture = boardWithAChain().picture();
        return setup;
    }
};

TEST_F(PlayedToTheEnd, AMoveThatReachesTheTargetWinsAtTheQuietBoardWithTheBonusOfTheMovesLeft) {
    AssistedPlay play(engine, targetLevel(60, 20));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    playTheChain(level);
    EXPECT_TRUE(level.modeAlive()) << "the target is not met until the chain has fallen";
    ASSERT_TRUE(level.settle());

    EXPECT_EQ(level.mode().getOutcome(), Outcome::COMPLETED);
    const int score = level.mode().getCurrentScore() + level.mode().getMoveScore();
    EXPECT_GE(score, 60);
    EXPECT_EQ(level.mode().getFinalScore(), score + 19 * 30);
    auto* screen = completedScreen(engine);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelScoreText->text, "Score - " + std::to_string(score + 19 * 30));
    EXPECT_EQ(engine.engine().prefs().getInt("targetMode_7"), score + 19 * 30);
    EXPECT_EQ(events.count("gameCompleted true"), 0);
    EXPECT_TRUE(services.achieved(8)) << "won in one move";
    EXPECT_EQ(services.lives().lives(), LifeCounter::maxLives);
    expectLevelGone(engine, level);

    // The resolvers' countdowns, restarted by the quiet board that won, run out on nothing.
    engine.log().clear();
    engine.stepSeconds(8);
    EXPECT_EQ(engine.log().count("showing hints "), 0);
    EXPECT_EQ(engine.log().count("no hints"), 0);
    EXPECT_FALSE(play.hint());
    EXPECT_FALSE(play.reshuffle());
}

// The last move of the level: the limit is used up at once, and the target decides, once the chain has
// fallen, which screen opens.
struct LastMoveCase {
    const char* name;
    int scoreToReach;
    const char* verdict;  // the log line of the move's own test
    const char* event;
    Outcome outcome;
};

void PrintTo(const LastMoveCase& param, std::ostream* out) {
    *out << param.name;
}

class LastMove : public PlayedToTheEnd, public ::testing::WithParamInterface<LastMoveCase> {};

TEST_P(LastMove, TheLimitEndsTheLevelOnceTheBoardIsQuietAndTheTargetDecides) {
    const auto& param = GetParam();
    LevelFixture level(engine, targetLevel(param.scoreToReach, 1));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    playTheChain(level);

    EXPECT_EQ(level.mode().getCurrentMoves(), 0);
    EXPECT_TRUE(engine.log().contains("moves exhausted"));
    EXPECT_TRUE(engine.log().contains(param.verdict));
    EXPECT_EQ(events.only({"gameCompleted"}), std::vector<std::string>{param.event});
    EXPECT_TRUE(level.modeAlive()) << "no screen while the match's gears fall";
    EXPECT_FALSE(completedScreen(engine));
    EXPECT_FALSE(failedScreen(engine));

    ASSERT_TRUE(level.settle());

    EXPECT_EQ(level.mode().getOutcome(), param.outcome);
    if (param.outcome == Outcome::COMPLETED) {
        ASSERT_NE(completedScreen(engine), nullptr);
        EXPECT_FALSE(failedScreen(engine));
        EXPECT_EQ(level.mode().getFinalScore(), level.mode().getCurrentScore()) << "no move or second left";
        EXPECT_EQ(services.lives().lives(), LifeCounter::maxLives);
    } else {
        auto* screen = failedScreen(engine);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(completedScreen(engine));
        EXPECT_EQ(screen->levelText->text, "Level 7");
        EXPECT_EQ(services.lives().lives(), LifeCounter::maxLives - 1) << "exactly one life";
        EXPECT_FALSE(services.achieved(8)) << "a lost level earns nothing";
        EXPECT_FALSE(services.achieved(9));
    }
    // Ticks of the seconds clock while the chain fell may have repeated the move's test; the quiet board's
    // own test raises nothing.
    for (const auto& raised : events.only({"gameCompleted"})) {
        EXPECT_EQ(raised, param.event);
    }
    expectLevelGone(engine, level);
}

INSTANTIATE_TEST_SUITE_P(Targets, LastMove,
                         ::testing::Values(LastMoveCase{"MetByTheSwap", 30,
                                                        "game successfully completed ......:)))",
                                                        "gameCompleted true", Outcome::COMPLETED},
                                           LastMoveCase{"MetByTheChain", 60, "game over .....:(((",
                                                        "gameCompleted false", Outcome::COMPLETED},
                                           LastMoveCase{"NotMet", 100000, "game over .....:(((",
                                                        "gameCompleted false", Outcome::FAILED}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(PlayedToTheEnd, ALevelWhoseSecondsRunOutOpensTheFailedScreenAndCostsOneLife) {
    LevelFixture::Setup setup;
    setup.levelMode = LevelMode::OBJECTIVE_MODE;
    setup.seconds = 3;
    setup.picture = QuietBoard().picture();
    services.lives().setLives(3);
    AssistedPlay play(engine, setup);
    auto& level = play.level();
    EventRecorder events(level.mode());
    ASSERT_TRUE(level.start());
    EXPECT_EQ(play.violations(), "");

    ASSERT_TRUE(engine.stepUntil([&] { return !level.modeAlive(); }, 60 * 5));

    EXPECT_EQ(level.mode().getCurrentTimer(), 0);
    EXPECT_EQ(events.only({"timer"}), (std::vector<std::string>{"timer 2", "timer 1", "timer 0"}));
    EXPECT_TRUE(engine.log().contains("time completed"));
    EXPECT_EQ(engine.log().count("game over .....:((("), 1);
    EXPECT_EQ(events.only({"gameCompleted"}), std::vector<std::string>{"gameCompleted false"});
    EXPECT_EQ(level.mode().getOutcome(), Outcome::FAILED);
    engine.step();
    auto* screen = failedScreen(engine);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->levelText->text, "Level 7");
    EXPECT_EQ(screen->remainingLivesText->text, "Remaining Lives: 2");
    EXPECT_EQ(services.lives().lives(), 2);
    EXPECT_FALSE(completedScreen(engine));
    expectLevelGone(engine, level);

    // The seconds clock goes on ticking, but not into the level that has gone.
    engine.stepSeconds(3);
    EXPECT_EQ(events.only({"timer"}).size(), 3u);
    EXPECT_EQ(services.lives().lives(), 2);
}

// ---- ticks of the seconds clock while a move is being resolved ------------------------------------------

class TicksDuringAMove : public ::testing::Test {
protected:
    TestEngine engine;

    // An objective level that lasts, with the clock in the test's hands.
    static LevelFixture::Setup setup(int seconds) {
        LevelFixture::Setup setup;
        setup.levelMode = LevelMode::OBJECTIVE_MODE;
        setup.seconds = seconds;
        setup.withClock = false;
        setup.picture = boardWithAChain().picture();
        return setup;
    }
};

TEST_F(TicksDuringAMove, TimeUsedUpWhileTheGearsFallIsReportedOnEveryTickAndEndsTheLevelAtTheQuietBoard) {
    LevelFixture level(engine, setup(1));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    playTheChain(level);
    ASSERT_TRUE(level.mode().getIsAnimating());

    level.mode().increaseTimer();
    level.mode().increaseTimer();

    EXPECT_EQ(events.only({"gameCompleted"}),
              (std::vector<std::string>{"gameCompleted false", "gameCompleted false"}));
    EXPECT_EQ(engine.log().count("game over .....:((("), 2);
    EXPECT_TRUE(level.modeAlive());
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.mode().getOutcome(), Outcome::FAILED);
    EXPECT_FALSE(level.modeAlive());
}

// Once the first landing's scan has started the chain, the level no longer counts as animating: a tick then
// ends it in the middle of the chain, and the falling gears must not reach the level that has gone.
TEST_F(TicksDuringAMove, TimeUsedUpInTheMiddleOfAChainEndsTheLevelAndTheFallingGearsLandOnNothing) {
    LevelFixture level(engine, setup(1));
    ASSERT_TRUE(level.start());
    playTheChain(level);
    ASSERT_TRUE(
        engine.stepUntil([&] { return !level.mode().getIsAnimating() && !level.mode().canClick; }, 600));

    level.mode().increaseTimer();

    EXPECT_EQ(level.mode().getOutcome(), Outcome::FAILED);
    engine.stepSeconds(2);
    expectLevelGone(engine, level);
}

}  // namespace
