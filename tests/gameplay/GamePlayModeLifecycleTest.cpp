// The game-play mode's life: set-up, the clock, the named event pairs, hints, bad set-up, the level's end and
// the reshuffle.
#include <gtest/gtest.h>

#include "EventRecorder.h"
#include "board/BoardController.h"
#include "board/GearView.h"
#include "boardmodel/GearType.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "gameplay/IHintResolver.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// Only stopCounting leaves a trace; the other overrides do nothing. A test can therefore tell from
// stops alone whether showHints went ahead or was refused.
class CountingHintResolver : public IHintResolver {
public:
    int stops = 0;
    void startResolving() override {}
    void stopResolving() override {}
    void reset() override {}
    void stopCounting() override { ++stops; }
};

// Handed to the mode as an object plus two member function pointers. In its test it is declared
// after the level and so destroyed before it, by which time both callbacks have been removed.
class ChangeListener {
public:
    int before = 0;
    int after = 0;
    void beforeChange(std::shared_ptr<Gear>) { ++before; }
    void afterChange(std::shared_ptr<Gear>) { ++after; }
};

// The log line serves as the mark of a finished set-up. The test steps no time itself, so an
// objective level has to have it as soon as the fixture is built.
TEST(SetUpTest, AnObjectiveLevelIsSetUpInsideInitGamePlay) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard(), Control::TOUCH, LevelMode::OBJECTIVE_MODE));
    EXPECT_TRUE(engine.log().contains("subscribe for timer.......*******"));
    EXPECT_TRUE(level.mode().canClick);
}

// The two probes, at 1.9 and then 2.1 seconds, bracket the delay: a set-up that came at once or
// clearly late would fail one of them.
TEST(SetUpTest, ATargetLevelIsSetUpTwoSecondsLater) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard(), Control::TOUCH, LevelMode::TARGET_MODE));
    EXPECT_FALSE(engine.log().contains("subscribe for timer.......*******"));
    engine.stepSeconds(1.9f);
    EXPECT_FALSE(engine.log().contains("subscribe for timer.......*******"));
    engine.stepSeconds(0.2f);
    EXPECT_TRUE(engine.log().contains("subscribe for timer.......*******"));
}

struct ClockCase {
    const char* name;
    int seconds;
    // The timer values expected in order, one per tick. It must not be empty, because the test
    // reads back() as the final timer.
    std::vector<int> shown;
};

class ClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTest, EveryTickOfTheSecondsClockLowersTheTimer) {
    TestEngine engine;
    LevelFixture::Setup setup = quietLevel();
    setup.seconds = GetParam().seconds;
    LevelFixture level(engine, setup);
    EventRecorder events(level.mode());

    // Three ticks and a margin of 0.05 seconds, well short of a fourth: 60 gives 59, 58, 57 and -1
    // gives -2, -3, -4.
    engine.stepSeconds(3.05f);

    std::vector<std::string> expected;
    for (int time : GetParam().shown) {
        expected.push_back("timer " + std::to_string(time));
    }
    EXPECT_EQ(events.only({"timer"}), expected);
    EXPECT_EQ(level.mode().getCurrentTimer(), GetParam().shown.back());
    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::PLAYING);
}

INSTANTIATE_TEST_SUITE_P(Limits, ClockTest,
                         ::testing::Values(ClockCase{"SixtySeconds", 60, {59, 58, 57}},
                                           // Without a limit the timer keeps falling, unseen and harmless.
                                           ClockCase{"NoTimeLimit", -1, {-2, -3, -4}}),
                         [](const auto& test) { return std::string(test.param.name); });

// A plain TEST that shares only its name with the parameterised fixture: GoogleTest runs this one
// as ClockTest and the others as Limits/ClockTest. The life counter is created and stepped before
// the level exists, and its count is read first, so the final check measures the difference that
// this one failure makes.
TEST(ClockTest, TheLevelsTimeRunsOutIntoTheGameOverScreen) {
    TestEngine engine;
    engine.world().createObject("Lives")->addComponent<LifeCounter>();
    engine.step();
    const int lives = LifeCounter::getInstance()->lives();
    LevelFixture::Setup setup = quietLevel();
    setup.seconds = 2;
    LevelFixture level(engine, setup);
    EventRecorder events(level.mode());

    engine.stepSeconds(2.5f);

    EXPECT_TRUE(engine.log().contains("time completed"));
    EXPECT_TRUE(engine.log().contains("game over .....:((("));
    EXPECT_EQ(events.count("gameCompleted false"), 1);
    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::FAILED);
    EXPECT_FALSE(level.modeAlive());
    EXPECT_EQ(LifeCounter::getInstance()->lives(), lives - 1) << "a failed level costs exactly one life";
    // The mode is already gone here, but the board's objects are looked up only after one more
    // step.
    engine.step();
    EXPECT_FALSE(engine.world().find("BoardController")) << "the board goes with the level";
    EXPECT_FALSE(engine.world().find("GearsParent"));
}

// The level begins with 20 moves and the winning swap uses one, so 19 are left and the bonus is 19
// * 30 = 570. The base adds the move score to the current score, so points still pending are
// counted too.
TEST(LevelEndTest, AScoreLevelWonAtAQuietBoardGetsTheBonusOfItsMovesLeft) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    LevelFixture::Setup setup = quietLevel(board, Control::TOUCH, LevelMode::TARGET_MODE);
    setup.scoreToReach = 30;
    LevelFixture level(engine, setup);
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.tap(0, 2);
    level.tap(4, 5);
    level.settle();

    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::COMPLETED);
    const int score = level.mode().getCurrentScore() + level.mode().getMoveScore();
    EXPECT_EQ(level.mode().getFinalScore(), score + 19 * 30);
    EXPECT_EQ(events.count("gameCompleted true"), 0) << "a quiet board wins without a used-up limit";
    EXPECT_FALSE(level.modeAlive());
}

// Running out of moves shows in two stages. The log line and the failed gameCompleted event come
// with the swap itself, while the mode lives on until the board has settled. Checking before and
// after settle() keeps the two apart.
TEST(LevelEndTest, TheLastMoveEndsTheLevelOnceItsCascadeIsOver) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    LevelFixture::Setup setup = quietLevel(board);
    setup.moves = 1;
    LevelFixture level(engine, setup);
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    level.tap(0, 2);
    level.tap(4, 5);

    EXPECT_EQ(level.mode().getCurrentMoves(), 0);
    EXPECT_TRUE(engine.log().contains("moves exhausted"));
    EXPECT_EQ(events.count("gameCompleted false"), 1);
    EXPECT_TRUE(level.modeAlive()) << "no screen while the match's gears fall";
    level.settle();
    EXPECT_EQ(level.mode().getOutcome(), ObjectiveGamePlayMode::LevelOutcome::FAILED);
    EXPECT_FALSE(level.modeAlive());
}

// The first pair of triggers proves that both callbacks were really connected; without it, counts
// that stay at 1 after the removal would prove nothing.
TEST(EventPairTest, UnsubscribingFromGearChangesRemovesBothCallbacks) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel());
    auto& mode = level.mode();
    ChangeListener listener;
    mode.subscribeForGearChange(&listener, &ChangeListener::beforeChange, &ChangeListener::afterChange);
    mode.triggerBeforeChange(level.gear(0, 0));
    mode.triggerAfterChange(level.gear(0, 0));
    ASSERT_EQ(listener.before, 1);
    ASSERT_EQ(listener.after, 1);

    mode.unsubscribeForGearChange(&listener, &ChangeListener::beforeChange, &ChangeListener::afterChange);
    mode.triggerBeforeChange(level.gear(0, 0));
    mode.triggerAfterChange(level.gear(0, 0));

    EXPECT_EQ(listener.before, 1);
    EXPECT_EQ(listener.after, 1);
}

// The points are credited directly, with no match before them: 10 and 5 make a score of 15 while
// the move score holds at 0.
TEST(EventPairTest, AScoreWithoutListenersStillMovesThePendingPoints) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel());
    auto& mode = level.mode();

    mode.addScore(10);
    mode.addScore(5);

    EXPECT_EQ(mode.getCurrentScore(), 15);
    EXPECT_EQ(mode.getMoveScore(), 0) << "never below zero";
}

class HintTest : public ::testing::Test {
protected:
    TestEngine engine;
    // Shared with the mode, so the test can still read stops after handing the resolver over.
    std::shared_ptr<CountingHintResolver> resolver = std::make_shared<CountingHintResolver>();
};

// The pulse is checked one step after showHints, but stopHintAnimation has to end it at once, with
// no step in between.
TEST_F(HintTest, AHintOnAQuietBoardPulsesItsGearsAndHoldsTheResolversCount) {
    LevelFixture level(engine, quietLevel());
    ASSERT_TRUE(level.start());
    PlayerPrefsManager::setHint(1);
    level.mode().setHintResolver(resolver);
    auto gear = level.gear(3, 3);

    level.mode().showHints({gear});
    engine.step();

    EXPECT_EQ(resolver->stops, 1);
    EXPECT_TRUE(gear->getGearView()->isPulsing());
    level.mode().stopHintAnimation();
    EXPECT_FALSE(gear->getGearView()->isPulsing());
}

// Two separate refusals share one count. The setting is turned back on before the swap, so falling
// gears are the only reason left for the second one, and for that there must be no settle()
// between the taps and showHints.
TEST_F(HintTest, NoHintWithTheSettingOffOrWhileGearsFall) {
    QuietBoard board = QuietBoard::rowWaitingForANine();
    LevelFixture::Setup setup = quietLevel(board);
    LevelFixture level(engine, setup);
    ASSERT_TRUE(level.start());
    level.mode().setHintResolver(resolver);
    auto gear = level.gear(3, 3);

    PlayerPrefsManager::setHint(0);
    level.mode().showHints({gear});
    PlayerPrefsManager::setHint(1);
    level.tap(0, 2);
    level.tap(4, 5);
    level.mode().showHints({gear});
    engine.step();

    EXPECT_EQ(resolver->stops, 0);
    EXPECT_FALSE(gear->getGearView()->isPulsing());
}

// The mode is added to a bare object instead of going through LevelFixture. Both calls must report
// the missing objective, and the three steps give any delayed building time to show itself.
TEST(BadSetUpTest, InitGamePlayWithoutAnObjectiveSaysSoAndBuildsNothing) {
    TestEngine engine;
    auto object = engine.world().createObject("IGamePlayMode");
    auto& mode = object->addComponent<ObjectiveGamePlayMode>();
    mode.setObjective(nullptr, Control::TOUCH);
    mode.initGamePlay();
    engine.step(3);

    EXPECT_TRUE(engine.log().contains("setObjective: no objective given; the level cannot start"));
    EXPECT_TRUE(engine.log().contains("initGamePlay: call setObjective with an objective first"));
    EXPECT_FALSE(mode.boardController);
    EXPECT_FALSE(engine.world().find("BoardController"));
}

// DRAG is chosen because most set-ups here use TOUCH, so a fixed TOUCH answer would be noticed.
TEST(BadSetUpTest, GetControlIsNotSupportedButAnswersTheControl) {
    TestEngine engine;
    LevelFixture::Setup setup = quietLevel();
    setup.control = Control::DRAG;
    LevelFixture level(engine, setup);

    EXPECT_EQ(level.mode().getControl(), Control::DRAG);
    EXPECT_TRUE(engine.log().contains("getControl is not supported; use getGameControl"));
}

// All 8 * 8 = 64 gears leave and are replaced within the call itself, yet input stays locked until
// they have landed. Only then is matchCompleted expected, once, with the 20 moves untouched.
TEST(ReshuffleTest, EveryOrdinaryGearIsReplacedWithoutScoreOrMove) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel());
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    // Compared by pointer later, so a new gear with the same number still counts as replaced.
    // Holding the old gear also keeps its address from being reused.
    auto corner = level.gear(7, 7);

    level.mode().reshuffle();

    EXPECT_FALSE(level.mode().canClick);
    EXPECT_EQ(events.only({"removed"}).size(), 64u);
    EXPECT_EQ(events.only({"added"}).size(), 64u);
    EXPECT_EQ(level.mode().getCurrentScore(), 0);
    EXPECT_NE(level.gear(7, 7), corner);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    EXPECT_EQ(events.count("matchCompleted"), 1);
}

TEST(ReshuffleTest, ABoardWithoutOrdinaryGearsIsHandedBackAtOnce) {
    TestEngine engine;
    QuietBoard board;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Neighbours differ by 2 along a row and by 1 along a column, modulo 7, so no two
            // adjacent gears share a number. Row 0 reads 0, 2, 4, 6, 1, 3, 5, 0.
            board.at(row, column, std::to_string((row + 2 * column) % 7) + "rM");
        }
    }
    LevelFixture::Setup setup = quietLevel(board);
    LevelFixture level(engine, setup);
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());

    // Called directly and checked without a step: matchCompleted must be the sole event, with
    // nothing removed or added.
    level.mode().processReshuffle();

    EXPECT_TRUE(level.mode().canClick) << "nothing lands, so nothing else would give input back";
    EXPECT_EQ(events.lines, (std::vector<std::string>{"matchCompleted"}));
}

}  // namespace
