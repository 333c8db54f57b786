// A player who leaves the window (it loses the focus or is minimised) finds the game as it was: the level's
// seconds have not run and the lives have refilled for the time away once, not twice.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Time.h"
#include "levels/LifeCounter.h"
#include "support/LevelFixture.h"
#include "ui/ScreenTestSupport.h"

using screen_test::ScreenTest;
using testing_support::LevelFixture;

namespace {

class AwayFromTheWindow : public ScreenTest {
protected:
    AwayFromTheWindow() {
        registerInLevelScreens();
        LevelManager::levelNumber = 4;
    }

    // The window keeps stepping frames while the player is away, as a real one does, with the clock running.
    void awayFor(int seconds) {
        test.engine().setAppPaused(true);
        for (int frame = 0; frame < seconds * 60; ++frame) {
            test.clock().advance(engine::TimeSpan::fromSeconds(1.0 / 60));
            test.step();
        }
        test.engine().setAppPaused(false);
        test.step();
    }
};

TEST_F(AwayFromTheWindow, NothingTicksAndTheTimeAwayCountsOnce) {
    LevelFixture::Setup setup;
    setup.seconds = 100;
    LevelFixture level(test, setup);
    ASSERT_TRUE(level.start());
    LifeCounter& lives = *LifeCounter::getInstance().get();
    lives.setLives(3);
    lives.timerForLife = 0;
    test.stepSeconds(2);
    const int secondsLeft = level.mode().getCurrentTimer();
    const double refill = lives.timerForLife;
    const long frames = test.engine().time().frameCount();

    awayFor(600);

    EXPECT_EQ(level.mode().getCurrentTimer(), secondsLeft) << "the level's clock stood still";
    EXPECT_EQ(test.engine().time().frameCount(), frames + 1) << "only the frame after the return ran";
    EXPECT_EQ(lives.lives(), 3);
    EXPECT_NEAR(lives.timerForLife, refill + 600, 0.1) << "ten minutes away add ten minutes of refill";

    awayFor(301);
    EXPECT_EQ(lives.lives(), 4) << "another five minutes complete a life";
    EXPECT_LT(lives.timerForLife, 5);
}

}  // namespace
