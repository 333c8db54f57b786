/*
 * Checks a clock that raises one tick per second of game time for whoever subscribed. The fixture
 * puts one clock and one counting listener into a fresh world, and the tests step frames and
 * compare tick counts. Since a listener may join at any point within a second, tests that need
 * exact counts first step to a tick and measure from there. The last two tests build their own
 * engine, because they concern which clock getInstance returns.
 */
#include <gtest/gtest.h>

#include "assist/TimeCounter.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

struct TickListener : engine::Component {
    int ticks = 0;
    void increaseTimer() { ++ticks; }
};

class TimeCounterTest : public ::testing::Test {
protected:
    TestEngine test;
    TimeCounter& counter = test.world().createObject("TimeCounter")->addComponent<TimeCounter>();
    TickListener& listener = test.world().createObject("Listener")->addComponent<TickListener>();

    // Steps to the frame that raises the next tick.
    void stepToNextTick() {
        // A fatal assertion leaves only this helper, so after a failure here the calling test
        // still runs on.
        const int before = listener.ticks;
        ASSERT_TRUE(test.stepUntil([&] { return listener.ticks > before; }, 120));
    }
};

TEST_F(TimeCounterTest, TicksOncePerSecondOfGameTime) {
    counter.subscribe(&listener, &TickListener::increaseTimer);
    stepToNextTick();
    // Measured from a tick, ten seconds hold ten more, so 1 + 10 = 11.
    test.stepSeconds(10);
    EXPECT_EQ(listener.ticks, 11);
}

TEST_F(TimeCounterTest, PauseHoldsBackOneTickAndAddsNoneAfterwards) {
    counter.subscribe(&listener, &TickListener::increaseTimer);
    stepToNextTick();
    counter.canCount = false;
    test.stepSeconds(3);
    EXPECT_EQ(listener.ticks, 1);

    counter.canCount = true;
    test.step();
    EXPECT_EQ(listener.ticks, 2);  // the tick that fell due in the pause, at once
    test.stepSeconds(1);
    EXPECT_EQ(listener.ticks, 3);
    // Two seconds bring two ordinary ticks, 3 + 2 = 5. The other ticks missed in the three-second
    // pause are not made up.
    test.stepSeconds(2);
    EXPECT_EQ(listener.ticks, 5);
}

TEST_F(TimeCounterTest, ShortPauseBetweenTicksDelaysNothing) {
    counter.subscribe(&listener, &TickListener::increaseTimer);
    stepToNextTick();
    counter.canCount = false;
    test.stepSeconds(0.5f);
    counter.canCount = true;
    // The two halves make one full second since the last tick, so the next falls due after
    // counting resumed and comes on time.
    test.stepSeconds(0.5f);
    EXPECT_EQ(listener.ticks, 2);
}

TEST_F(TimeCounterTest, ListenerAddedTwiceIsCalledTwiceAndRemovedTwice) {
    counter.subscribe(&listener, &TickListener::increaseTimer);
    counter.subscribe(&listener, &TickListener::increaseTimer);
    stepToNextTick();
    EXPECT_EQ(listener.ticks, 2);

    // One removal takes away one of the two registrations, so the next tick adds 1 to the 2
    // already counted.
    counter.unSubscribe(&listener, &TickListener::increaseTimer);
    stepToNextTick();
    EXPECT_EQ(listener.ticks, 3);

    counter.unSubscribe(&listener, &TickListener::increaseTimer);
    test.stepSeconds(3);
    EXPECT_EQ(listener.ticks, 3);
}

TEST_F(TimeCounterTest, NamedListenersComeAndGo) {
    int quizSeconds = 0;
    // The address and the name together identify the callable, as unSubscribe is given nothing
    // else to find it by.
    counter.subscribe(&quizSeconds, "increaseTimer", [&] { ++quizSeconds; });
    test.stepSeconds(2.5f);
    EXPECT_EQ(quizSeconds, 2);
    counter.unSubscribe(&quizSeconds, "increaseTimer");
    test.stepSeconds(3);
    EXPECT_EQ(quizSeconds, 2);
}

TEST_F(TimeCounterTest, TicksWithoutListenersDoNothing) {
    test.stepSeconds(3);
    EXPECT_TRUE(counter.onIncreaseTimer.empty());
    EXPECT_EQ(TimeCounter::getInstance().get(), &counter);
}

// Uses no fixture, since that would create a clock before the check.
TEST(TimeCounterInstance, AbsentBeforeTheFirstIsCreated) {
    TestEngine test;
    EXPECT_FALSE(TimeCounter::getInstance());
}

TEST(TimeCounterInstance, HomeSceneLoadedAgainKeepsTheFirstClockTicking) {
    TestEngine test;
    test.engine().scenes().add(0, "Home", [](engine::World& world) {
        world.createObject("Managers")->createChild("Clock")->addComponent<TimeCounter>();
    });
    test.engine().scenes().loadNow(0);
    engine::Ref<TimeCounter> first = TimeCounter::getInstance();
    ASSERT_TRUE(first);
    TickListener& listener = test.world().createObject("Listener")->addComponent<TickListener>();
    first->subscribe(&listener, &TickListener::increaseTimer);

    // Loading again runs the builder a second time and so makes a second clock; the single clock
    // found below shows that the newcomer gave way.
    test.engine().scenes().loadNow(0);
    test.step();

    EXPECT_EQ(TimeCounter::getInstance(), first);
    EXPECT_TRUE(first);
    EXPECT_EQ(test.world().findComponents<TimeCounter>().size(), 1u);
    // The listener went with the old scene; a new one on the surviving clock still hears it.
    TickListener& later = test.world().createObject("Later")->addComponent<TickListener>();
    first->subscribe(&later, &TickListener::increaseTimer);
    // The new listener joined at an unknown point of the second, so the test asks only for at
    // least one tick.
    test.stepSeconds(2);
    EXPECT_GE(later.ticks, 1);
}

}  // namespace
