#include <gtest/gtest.h>

#include <vector>

#include "assist/TimeCounterScheduler.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// Starts the countdown from inside a frame, as the resolvers do from the game's events.
struct Starter : engine::Component {
    engine::Ref<TimeCounterScheduler> scheduler;
    long startFrame = -1;
    int starts = 1;
    void onUpdate() override {
        if (world().time().frameCount() == startFrame) {
            for (int i = 0; i < starts; ++i) {
                scheduler->startCounter();
            }
        }
    }
};

class SchedulerTest : public ::testing::Test {
protected:
    TestEngine test;
    TimeCounterScheduler& scheduler =
        test.world().createObject("Countdown")->addComponent<TimeCounterScheduler>();
    Starter& starter = test.world().createObject("Starter")->addComponent<Starter>();
    std::vector<long> calls;  // frames in which the handler ran

    SchedulerTest() {
        starter.scheduler = scheduler.ref<TimeCounterScheduler>();
        scheduler.setOnCompletionHandler([this] { calls.push_back(test.world().time().frameCount()); });
    }

    void startInFrame(long frame, int starts = 1) {
        starter.startFrame = frame;
        starter.starts = starts;
    }
};

TEST_F(SchedulerTest, CallsOnceWhenTheThresholdHasPassed) {
    scheduler.setThresholdTime(5);
    startInFrame(10);
    test.step(10 + 299);
    EXPECT_TRUE(calls.empty());
    // Frame 10 counts twice, so 300 frame durations of 1/60 s (5 s) are in by the end of frame 309.
    test.step();
    EXPECT_EQ(calls, (std::vector<long>{309}));
    EXPECT_EQ(scheduler.currentTime, 0.0f);

    test.stepSeconds(20);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(scheduler.runningCounter.running());
}

TEST_F(SchedulerTest, StartingFrameCountsTwice) {
    scheduler.setThresholdTime(100);
    startInFrame(3);
    test.step(4);  // frames 0 to 3
    EXPECT_FLOAT_EQ(scheduler.currentTime, 2.0f / 60.0f);
    test.step(3);
    EXPECT_FLOAT_EQ(scheduler.currentTime, 5.0f / 60.0f);
}

TEST_F(SchedulerTest, ZeroThresholdCallsInsideStart) {
    scheduler.startCounter();
    EXPECT_EQ(calls.size(), 1u);
    test.step(5);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, StoppedBeforeTheThresholdNeverCalls) {
    scheduler.setThresholdTime(1);
    startInFrame(0);
    test.stepSeconds(0.5f);
    scheduler.stopCounter();
    EXPECT_EQ(scheduler.currentTime, 0.0f);
    test.stepSeconds(3);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(scheduler.runningCounter.running());
    EXPECT_TRUE(scheduler.runningCounter.valid());  // the handle is kept
}

TEST_F(SchedulerTest, RestartCountsFromZero) {
    scheduler.setThresholdTime(0.99f);
    startInFrame(0);
    test.stepSeconds(0.9f);  // frames 0 to 53
    scheduler.stopCounter();
    startInFrame(60);
    test.step(6 + 59);  // frames 54 to 118
    EXPECT_TRUE(calls.empty());
    test.step();
    EXPECT_EQ(calls, (std::vector<long>{119}));  // 60 frame durations from the restart in frame 60
}

TEST_F(SchedulerTest, TwoStartsAddTwiceToTheSameTime) {
    scheduler.setThresholdTime(1);
    startInFrame(0, 2);
    test.step();
    // The second start set the time back to 0; then both routines added frame 0 once more.
    EXPECT_FLOAT_EQ(scheduler.currentTime, 3.0f / 60.0f);
    test.step();
    EXPECT_FLOAT_EQ(scheduler.currentTime, 5.0f / 60.0f);
    // Both routines count into one time: the first call comes at half the threshold...
    test.stepSeconds(0.5f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_LE(calls[0], 30);
    // ...and the other routine, finding the time reset, counts a whole threshold more.
    test.stepSeconds(1.1f);
    EXPECT_EQ(calls.size(), 2u);
    test.stepSeconds(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, HandlerSetLaterReplacesTheFirst) {
    int second = 0;
    scheduler.setOnCompletionHandler([&] { ++second; });
    scheduler.setThresholdTime(0.5f);
    startInFrame(0);
    test.stepSeconds(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(second, 1);
}

TEST_F(SchedulerTest, ThresholdWithoutHandlerPassesQuietly) {
    scheduler.setOnCompletionHandler({});
    scheduler.setThresholdTime(0.25f);
    startInFrame(0);
    test.stepSeconds(1);
    EXPECT_EQ(scheduler.currentTime, 0.0f);
    EXPECT_FALSE(scheduler.runningCounter.running());
}

TEST_F(SchedulerTest, HandlerMayRestartItsOwnCountdown) {
    scheduler.setThresholdTime(0.5f);
    scheduler.setOnCompletionHandler([this] {
        calls.push_back(test.world().time().frameCount());
        if (calls.size() < 3) {
            scheduler.stopCounter();
            scheduler.startCounter();
        }
    });
    startInFrame(0);
    test.stepSeconds(5);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SchedulerTest, DestroyedWithItsObjectWhileCounting) {
    scheduler.setThresholdTime(1);
    startInFrame(0);
    test.step(10);
    scheduler.object().destroy();
    test.stepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
