// One level from its start to the way out of its result screen, as the level session builds it.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "session/LevelSession.h"
#include "support/LevelFixture.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/ScreenTestSupport.h"
#include "ui/UIHandler.h"

using screen_test::ScreenTest;
using testing_support::LevelFixture;

namespace {

// The session tests share one path: a LevelFixture starts a level, playUntilTheScreenOpens steps
// it past its end, and the test finds the result screen in the world, taps a button by name and
// checks where that leads.
class LevelSessionTest : public ScreenTest {
protected:
    // A target level that the first quiet board wins.
    static LevelFixture::Setup wonAtOnce() {
        // A score to reach of 0 is met before any move, and the targets are cleared so that
        // nothing else holds the win back.
        LevelFixture::Setup setup;
        setup.levelMode = LevelMode::TARGET_MODE;
        setup.targets.reset();
        setup.scoreToReach = 0;
        setup.moves = 10;
        return setup;
    }
    // An objective level whose two seconds run out first.
    static LevelFixture::Setup lostAtOnce() {
        // Only the time is set; the rest stays as the fixture has it.
        LevelFixture::Setup setup;
        setup.seconds = 2;
        return setup;
    }
    // The mode ends on one frame and the session's screen is made on the next.
    bool playUntilTheScreenOpens(const LevelFixture& fixture) {
        // Gives up after 600 frames, so a level that does not end fails the caller's assertion
        // instead of hanging the run.
        if (!test.stepUntil([&] { return !fixture.modeAlive(); }, 600)) {
            return false;
        }
        test.step();
        return true;
    }
    // Looks the session up anew at each call: after a retry it gives the new one, while a Ref kept
    // from before tells whether the old one still exists.
    engine::Ref<LevelSession> session() { return test.world().findComponent<LevelSession>(); }
};

TEST_F(LevelSessionTest, RetryStartsTheSameLevelAfreshInANewSession) {
    LevelManager::levelNumber = 3;
    LevelManager::levelType = LevelType::COLOR_MATCH;
    auto setup = wonAtOnce();
    setup.levelType = LevelType::COLOR_MATCH;
    // Checked again after the retry, where both the new session's level and its mode must carry
    // it.
    setup.control = Control::DRAG;
    LevelFixture fixture(test, setup);
    auto first = session();
    ASSERT_TRUE(first);
    ASSERT_TRUE(playUntilTheScreenOpens(fixture));
    auto screen = test.world().findComponent<GameCompletedUIHandler>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(first) << "the session outlives its mode, to answer the screen";

    tapOn(screen->object(), "RetryBtn");
    test.step();
    EXPECT_FALSE(screen);
    EXPECT_FALSE(first);
    auto second = session();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->level().number, 3);
    EXPECT_EQ(second->level().control, Control::DRAG);
    ASSERT_TRUE(second->mode());
    EXPECT_EQ(second->mode()->getGameControl(), Control::DRAG);
    // Compares identity, not content: an equal objective passes as long as it is another object.
    EXPECT_NE(second->mode()->getObjective(), fixture.objective())
        << "the level is read afresh from the file";
    // A retry stays out of the home scene, unlike the buttons tapped in the next two tests.
    EXPECT_FALSE(homeSceneLoaded());
}

TEST_F(LevelSessionTest, NextLevelAsksTheHomeSceneForTheLevelAfter) {
    LevelManager::levelNumber = 7;
    LevelFixture fixture(test, wonAtOnce());
    ASSERT_TRUE(playUntilTheScreenOpens(fixture));
    auto screen = test.world().findComponent<GameCompletedUIHandler>();
    ASSERT_TRUE(screen);
    tapOn(screen->object(), "NextLevelBtn");
    EXPECT_TRUE(homeSceneLoaded());
    // Level 7 was played, so the request is 7 + 1 = 8.
    EXPECT_EQ(homeRequest(), 8);
}

TEST_F(LevelSessionTest, AFailedLevelsWaysOutGoThroughTheSession) {
    // Written before the level starts, so that the stored time is already 25 hours old when the
    // screen opens with its mini game button enabled.
    PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kMath,
                                      test.clock().now() - engine::TimeSpan::fromHours(25));
    LevelManager::levelNumber = 2;
    // With a single life the loss shows as 1 - 1 = 0, and the screen's text must give the count
    // after the loss.
    lives().setLives(1);
    LevelFixture fixture(test, lostAtOnce());
    ASSERT_TRUE(playUntilTheScreenOpens(fixture));
    EXPECT_EQ(lives().lives(), 0) << "the session takes the failed level's life";
    auto screen = test.world().findComponent<GameOverUIHandler>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->remainingLivesText->text, "Remaining Lives: 0");
    ASSERT_TRUE(screen->playMiniGameBtn->interactable);
    tapOn(screen->object(), "PlayMiniGameBtn");
    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_EQ(homeRequest(), -1);
}

// The mode runs the rules and raises its events; without a session nobody shows or keeps its end.
TEST_F(LevelSessionTest, AModeWithoutASessionEndsWithoutScreenOrBookkeeping) {
    // The screens are registered although none is expected, so that their absence at the end comes
    // from the missing session.
    registerInLevelScreens();
    lives().setLives(3);
    auto& mode = test.world().createObject("IGamePlayMode")->addComponent<ObjectiveGamePlayMode>();
    auto objective = std::make_shared<Objective>();
    objective->setTimer(2);
    // No board is set up to supply 99 such gears, so the two-second timer decides the level.
    objective->setGearSpecificTarget(
        std::make_shared<Objective::GearTargets>(Objective::GearTargets{{GearType::COLOR_CHANGE_GEAR, 99}}));
    mode.setSecondsClock(TimeCounter::getInstance());
    mode.setLevelMode(LevelMode::OBJECTIVE_MODE);
    std::vector<ObjectiveGamePlayMode::LevelOutcome> ended;
    // Each call adds an entry, so an end raised twice would show as two outcomes. The vector is
    // captured by reference and has to outlive the mode.
    mode.onLevelEnded.add(&ended, "record", [&ended](ObjectiveGamePlayMode::LevelOutcome outcome) {
        ended.push_back(outcome);
    });
    mode.setObjective(objective, Control::TOUCH);
    mode.initGamePlay();
    // The plain reference dangles once the mode is destroyed; the Ref turns false instead and can
    // still be asked.
    auto modeRef = mode.ref<ObjectiveGamePlayMode>();
    ASSERT_TRUE(test.stepUntil([&] { return !modeRef; }, 600));
    // This is the frame on which a session would open its screen, so the checks below look only
    // after it.
    test.step();

    EXPECT_EQ(ended, std::vector{ObjectiveGamePlayMode::LevelOutcome::FAILED});
    EXPECT_FALSE(test.world().findComponent<GameOverUIHandler>());
    EXPECT_FALSE(test.world().findComponent<UIHandler>(true));
    EXPECT_EQ(lives().lives(), 3);
}

}  // namespace
