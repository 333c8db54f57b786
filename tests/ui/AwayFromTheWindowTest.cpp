// A player who leaves the window or the page (it loses the focus, is minimised or hidden) finds the game as
// it was: the level's seconds have not run, the lives have refilled for the time away once, not twice, and
// the level waits on its pause screen.
#include <gtest/gtest.h>

#include "app/PauseWhenAway.h"
#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "levels/LifeCounter.h"
#include "support/LevelFixture.h"
#include "ui/PauseUI.h"
#include "ui/ScreenTestSupport.h"

using screen_test::ScreenTest;
using testing_support::LevelFixture;

namespace {

class AwayFromTheWindow : public ScreenTest {
protected:
    AwayFromTheWindow() {
        registerInLevelScreens();
        LevelManager::levelNumber = 4;
        app::PauseWhenAway::addTo(test.engine());
    }

    bool pauseScreenUp() { return static_cast<bool>(test.world().findComponent<PauseUI>()); }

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

TEST_F(AwayFromTheWindow, TheLevelWaitsOnItsPauseScreenUntilThePlayerResumes) {
    LevelFixture::Setup setup;
    setup.seconds = 100;
    LevelFixture level(test, setup);
    ASSERT_TRUE(level.start());
    test.stepSeconds(2);
    ASSERT_FALSE(pauseScreenUp());

    awayFor(5);
    ASSERT_TRUE(pauseScreenUp()) << "the pause screen opened as the game went away";
    const int secondsLeft = level.mode().getCurrentTimer();
    test.stepSeconds(3);
    EXPECT_EQ(level.mode().getCurrentTimer(), secondsLeft) << "the clock waits for the player";

    awayFor(1);
    EXPECT_EQ(test.world().findComponents<PauseUI>().size(), 1u) << "a second absence opens no second screen";

    test.world().findComponent<PauseUI>()->resume();
    test.stepSeconds(3);
    EXPECT_FALSE(pauseScreenUp());
    EXPECT_LT(level.mode().getCurrentTimer(), secondsLeft) << "resumed, the clock runs again";
}

}  // namespace
