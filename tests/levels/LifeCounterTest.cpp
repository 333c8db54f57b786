/*
 * Checks how lives are lost and refilled over time, with a clock that the tests move by hand. A
 * refill period lasts 900 seconds and refilling stops at five lives, while rewards may lift the
 * count higher. The counter keeps the lives and the start of the running period in the preference
 * store, so a closed game is played as two engines, one after the other, on the same data folder.
 * Tables of rows cover restarts, pauses, clocks set back and damaged stores, and the remaining
 * tests run the counter live or check its single instance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"

using engine::TimeSpan;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Adding the component makes it read the store and settle the time gone by, so the store and the
// clock must be ready before this call. The world owns the result.
LifeCounter& addLifeCounter(TestEngine& test) {
    return test.world().createObject("LifeCounter")->addComponent<LifeCounter>();
}

std::string storedPeriodStart(TestEngine& test) {
    return test.engine().prefs().getString("LifeUpdateTime");
}

// Gives a moment in the same text form as the store, so the two can be compared as strings.
std::string minutesFromStart(double minutes) {
    return (TestEngine::defaultNow() + TimeSpan::fromMinutes(minutes)).toText();
}

TEST(LifeCounterFirstRun, StartsFullAndDoesNotTick) {
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    EXPECT_EQ(lives.lives(), 5);
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), 5);
    EXPECT_EQ(storedPeriodStart(test), "2026-06-01 12:00:00");
    test.stepSeconds(2);
    EXPECT_EQ(lives.timerForLife, 0.0);
    EXPECT_EQ(LifeCounter::getInstance().get(), &lives);
}

// Lives lost in one run, then the game closed for a while before the next run.
struct ClosedFor {
    int livesLost;
    double minutesClosed;
    int lives;
    // Seconds of the running period already used up, not the seconds left.
    double timerForLife;
    double periodStartMinutes;  // the stored period start, in minutes after the first run
    const char* timeToNextLife;
};

class LifeCounterClosed : public ::testing::TestWithParam<ClosedFor> {};

TEST_P(LifeCounterClosed, RefillsFromTheStoredPeriodStart) {
    const ClosedFor& c = GetParam();
    TempDir data;
    {
        TestEngine first(1, data.path());
        LifeCounter& lives = addLifeCounter(first);
        for (int i = 0; i < c.livesLost; ++i) {
            lives.decreaseLife();
        }
        first.step(3);
    }
    TestEngine second(1, data.path());
    // The second engine's clock starts at the same default time as the first one's, so it must be
    // moved on before the counter is added and works out the time away.
    second.clock().advance(TimeSpan::fromMinutes(c.minutesClosed));
    LifeCounter& lives = addLifeCounter(second);
    EXPECT_EQ(lives.lives(), c.lives);
    EXPECT_EQ(second.engine().prefs().getInt("Lives"), c.lives);
    EXPECT_DOUBLE_EQ(lives.timerForLife, c.timerForLife);
    EXPECT_EQ(storedPeriodStart(second), minutesFromStart(c.periodStartMinutes));
    EXPECT_EQ(lives.showLifeTimeInMin(), c.timeToNextLife);
}

// After 20 minutes, 1200 seconds make one period of 900 and leave 300: 3 lives become 4, the
// period starts at minute 15, and 600 seconds or 10:00 remain. After 50 minutes three periods
// would give 6 lives, so the count stops at 5 and the timer and period start afresh.
INSTANTIATE_TEST_SUITE_P(
    Closed, LifeCounterClosed,
    ::testing::Values(
        ClosedFor{2, 20, 4, 300, 15, "10:00"},
        // 3 + 2 is not above the cap, so the rest of the period is kept, though refill has stopped.
        ClosedFor{2, 40, 5, 600, 30, "5:00"}, ClosedFor{2, 50, 5, 0, 50, "15:00"},
        ClosedFor{2, 0, 3, 0, 0, "15:00"}, ClosedFor{1, 14.5, 4, 870, 0, "0:30"},
        ClosedFor{5, 15 * 60 + 1, 5, 0, 15 * 60 + 1, "15:00"}));

// A plain TEST may share its suite name with the TEST_P fixture, since the parameterized cases are
// registered under the prefix Closed/.
TEST(LifeCounterClosed, FullLivesRefillNothingWhileClosed) {
    TempDir data;
    {
        TestEngine first(1, data.path());
        addLifeCounter(first);
    }
    TestEngine second(1, data.path());
    second.clock().advance(TimeSpan::fromHours(5));
    LifeCounter& lives = addLifeCounter(second);
    EXPECT_EQ(lives.lives(), 5);
    EXPECT_EQ(lives.timerForLife, 0.0);
}

// A loss at full lives must start the period at that moment, minute 120. Counted from the first
// run, the 121 minutes would hold eight periods and give the life straight back; counted from the
// loss they are 60 seconds.
TEST(LifeCounterClosed, LifeLostAfterHoursAtFullIsNotPaidBackByARestart) {
    TempDir data;
    {
        TestEngine first(1, data.path());
        LifeCounter& lives = addLifeCounter(first);
        first.clock().advance(TimeSpan::fromHours(2));
        lives.decreaseLife();  // a failed level
        EXPECT_EQ(storedPeriodStart(first), minutesFromStart(120));
    }
    TestEngine second(1, data.path());
    second.clock().advance(TimeSpan::fromMinutes(121));
    LifeCounter& lives = addLifeCounter(second);
    EXPECT_EQ(lives.lives(), 4);
    EXPECT_DOUBLE_EQ(lives.timerForLife, 60);
}

TEST(LifeCounterRunning, RefillsOneLifePerFifteenMinutesOfPlay) {
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.decreaseLife();
    lives.decreaseLife();
    // Leaves 1.5 seconds of the period, shown as 0:01 because parts of a second are cut off. Two
    // more seconds pass the 900 mark, and the half second left over counts towards the next life.
    test.stepSeconds(898.5f);
    EXPECT_EQ(lives.lives(), 3);
    EXPECT_EQ(lives.showLifeTimeInMin(), "0:01");
    test.stepSeconds(2);
    EXPECT_EQ(lives.lives(), 4);
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), 4);
    EXPECT_LT(lives.timerForLife, 2.0);
    EXPECT_EQ(lives.showLifeTimeInMin(), "14:59");
}

TEST(LifeCounterRunning, NoTickAboveTheCap) {
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.increaseLife(1);  // a math reward
    // A value other than 0, so that both a tick and a reset would be noticed.
    lives.timerForLife = 123;
    test.stepSeconds(3);
    EXPECT_EQ(lives.lives(), 6);
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), 6);
    EXPECT_EQ(lives.timerForLife, 123.0);

    lives.decreaseLife();
    test.stepSeconds(3);
    EXPECT_EQ(lives.timerForLife, 123.0);  // five is still full
}

// Elapsed refill time handed to UpdateLives.
struct Update {
    int livesBefore;
    double timerToAdd;
    int lives;
    double timerForLife;
    double periodStartSeconds;  // relative to now
};

class LifeCounterUpdate : public ::testing::TestWithParam<Update> {};

TEST_P(LifeCounterUpdate, TurnsTimeIntoLives) {
    const Update& u = GetParam();
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.setLives(u.livesBefore);
    lives.UpdateLives(u.timerToAdd);
    EXPECT_EQ(lives.lives(), u.lives);
    EXPECT_DOUBLE_EQ(lives.timerForLife, u.timerForLife);
    EXPECT_EQ(storedPeriodStart(test),
              (TestEngine::defaultNow() + TimeSpan::fromSeconds(u.periodStartSeconds)).toText());
}

// The 1000 seconds of the first row hold one period and 100 over, which are kept because 4 + 1
// just reaches five. With 2000 the sum would be 6, so the rest is dropped. For -1900 two whole
// periods go and -100 stays owed.
INSTANTIATE_TEST_SUITE_P(Amounts, LifeCounterUpdate,
                         ::testing::Values(Update{4, 1000, 5, 100, -100}, Update{4, 2000, 5, 0, 0},
                                           Update{1, 2000, 3, 200, -200}, Update{2, 899, 2, 899, -899},
                                           // The clock set back: a life is taken and the period starts ahead.
                                           Update{4, -5, 3, -5, 5},
                                           // Never fewer than no lives; the time set back is still owed.
                                           Update{0, -5, 0, -5, 5}, Update{1, -1900, 0, -100, 100},
                                           Update{5, 700, 5, 0, 0}));

// The app in the background and back, with lives and a running period before the pause.
struct Background {
    int lives;
    double timerBefore;
    double secondsAway;  // negative: the clock reads earlier on resume than at the pause
    int livesAfter;
    double timerAfter;
};

class LifeCounterBackground : public ::testing::TestWithParam<Background> {};

TEST_P(LifeCounterBackground, PauseAndResume) {
    const Background& b = GetParam();
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.setLives(b.lives);
    lives.timerForLife = b.timerBefore;

    test.world().notifyAppPause(true);
    EXPECT_EQ(lives.timeOfPause, TestEngine::defaultNow());
    // The clock moves without a step, so no tick counts this time and the resume alone has to
    // account for it.
    test.clock().advance(TimeSpan::fromSeconds(b.secondsAway));
    test.world().notifyAppPause(false);

    EXPECT_EQ(lives.lives(), b.livesAfter);
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), b.livesAfter);
    EXPECT_DOUBLE_EQ(lives.timerForLife, b.timerAfter);
    EXPECT_TRUE(test.log().contains("isPause = True at 2026-06-01 12:00:00"));
    EXPECT_TRUE(test.log().contains(
        "isPause = False at " + (TestEngine::defaultNow() + TimeSpan::fromSeconds(b.secondsAway)).toText()));
}

// In the first row 100 + 960 seconds make 1060: one life and 160 left over. Exactly 20 seconds
// back is still taken as a small correction, 100 - 20 = 80, while 30 back costs the lives.
INSTANTIATE_TEST_SUITE_P(Pauses, LifeCounterBackground,
                         ::testing::Values(Background{4, 100, 16 * 60, 5, 160},
                                           Background{3, 0, 30 * 60, 5, 0},
                                           Background{2, 50, 10 * 60, 2, 650},
                                           // Set back more than 20 seconds: every life is lost.
                                           Background{4, 100, -30, 0, 0}, Background{6, 0, -3600, 0, 0},
                                           Background{4, 100, -20, 4, 80},
                                           // Full lives: the time away is not saved up for later.
                                           Background{5, 0, 2 * 3600, 5, 0}, Background{6, 123, 600, 6, 0}));

// With no pause time noted there is nothing to measure from; counted anyway, the 30 minutes would
// be worth two lives.
TEST(LifeCounterBackground, ResumeWithoutAPauseAddsNothing) {
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.setLives(4);
    lives.timerForLife = 100;
    test.clock().advance(TimeSpan::fromMinutes(30));
    test.world().notifyAppPause(false);
    EXPECT_EQ(lives.lives(), 4);
    EXPECT_DOUBLE_EQ(lives.timerForLife, 100);
}

TEST(LifeCounterBackground, ResetStoresTheNewPeriodForTheNextRun) {
    TempDir data;
    {
        TestEngine first(1, data.path());
        LifeCounter& lives = addLifeCounter(first);
        lives.decreaseLife();
        first.world().notifyAppPause(true);
        first.clock().advance(TimeSpan::fromMinutes(-5));
        first.world().notifyAppPause(false);
        EXPECT_EQ(lives.lives(), 0);
    }
    TestEngine second(1, data.path());
    // The reset stored a period start at minute -5, and 31 minutes later two periods have passed.
    // Had the old start at minute 0 stayed in the store, the 26 minutes since then would give one
    // life.
    second.clock().advance(TimeSpan::fromMinutes(-5 + 31));
    EXPECT_EQ(addLifeCounter(second).lives(), 2);
}

struct Display {
    double timerForLife;
    const char* text;
    float fill;
};

class LifeCounterDisplay : public ::testing::TestWithParam<Display> {};

TEST_P(LifeCounterDisplay, TimeToNextLifeAndFill) {
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.timerForLife = GetParam().timerForLife;
    EXPECT_EQ(lives.showLifeTimeInMin(), GetParam().text);
    EXPECT_FLOAT_EQ(lives.lifeFillSliderRatio(), GetParam().fill);
}

// The text shows 900 minus the timer with parts of a second cut off: 838.5 leaves 61.5 seconds,
// shown as 1:01. The fill is the timer divided by 900 and is not clamped, so -5 gives a small
// negative ratio.
INSTANTIATE_TEST_SUITE_P(Values, LifeCounterDisplay,
                         ::testing::Values(Display{0, "15:00", 0}, Display{450, "7:30", 0.5f},
                                           Display{838.5, "1:01", 838.5f / 900},
                                           Display{600, "5:00", 600.0f / 900},
                                           Display{899.5, "0:00", 899.5f / 900},
                                           Display{890.9, "0:09", 890.9f / 900},
                                           Display{-5, "15:05", -5.0f / 900}));

class LifeCounterUnreadable : public ::testing::TestWithParam<const char*> {};

TEST_P(LifeCounterUnreadable, KeepsTheCountAndRestartsThePeriod) {
    TempDir data;
    {
        TestEngine first(1, data.path());
        first.engine().prefs().setInt("Lives", 3);
        first.engine().prefs().setString("LifeUpdateTime", GetParam());
    }
    TestEngine second(1, data.path());
    // An hour holds four periods, so a period start that was read after all would show as extra
    // lives.
    second.clock().advance(TimeSpan::fromHours(1));
    LifeCounter& lives = addLifeCounter(second);
    EXPECT_EQ(lives.lives(), 3);
    EXPECT_EQ(lives.timerForLife, 0.0);
    EXPECT_EQ(storedPeriodStart(second), minutesFromStart(60));
    EXPECT_TRUE(second.log().contains("LifeUpdateTime could not be read: \"" + std::string(GetParam()) +
                                      "\"; the refill starts again now"));
}

// The last row lies three days and one second ahead of the second run's clock. It has the right
// form, yet it is treated like text that cannot be read.
INSTANTIATE_TEST_SUITE_P(Texts, LifeCounterUnreadable,
                         ::testing::Values("", "soon", "01/06/2026 11:00:00", "6/1/2026 11:00:00 AM",
                                           "2026-13-01 00:00:00", "2026-06-01T11:00:00", "2026-06-01 11:00",
                                           "2026-06-01 11:00:00.5",
                                           // Far ahead of any clock set back across time zones: written by
                                           // a clock that was wrong, not a reason to take every life.
                                           "9999-12-31 23:59:59", "2026-06-04 13:00:01"));

// The key holds an int where text is expected; the count is kept and the period starts at the
// present time.
TEST(LifeCounterUnreadable, PeriodStartHoldingANumber) {
    TestEngine test;
    test.engine().prefs().setInt("Lives", 2);
    test.engine().prefs().setInt("LifeUpdateTime", 1234);
    LifeCounter& lives = addLifeCounter(test);
    EXPECT_EQ(lives.lives(), 2);
    EXPECT_EQ(storedPeriodStart(test), "2026-06-01 12:00:00");
}

// A stored count that the game cannot have written (a tampered or damaged store) is kept within 0 to
// mostLives as it is read, and the refill arithmetic on it cannot overflow.
struct StoredLives {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int stored;
    double minutesClosed;
    int lives;
};

class LifeCounterStored : public ::testing::TestWithParam<StoredLives> {};

TEST_P(LifeCounterStored, IsKeptWithinItsRangeAsItIsRead) {
    TestEngine test;
    test.engine().prefs().setInt("Lives", GetParam().stored);
    PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kLifeUpdateTime, TestEngine::defaultNow());
    test.clock().advance(TimeSpan::fromMinutes(GetParam().minutesClosed));
    LifeCounter& lives = addLifeCounter(test);
    EXPECT_EQ(lives.lives(), GetParam().lives);
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), GetParam().lives);
}

// The count is brought into range before the time away is added: the lowest int becomes 0, and 31
// minutes then give 2 lives. Seven stays seven, since the upper bound is mostLives and not the
// refill cap of five.
INSTANTIATE_TEST_SUITE_P(Values, LifeCounterStored,
                         ::testing::Values(StoredLives{"Lowest", -2147483648, 0, 0},
                                           StoredLives{"LowestClockBack", -2147483648, -20, 0},
                                           StoredLives{"LowestThenTwoPeriods", -2147483648, 31, 2},
                                           StoredLives{"MinusOne", -1, 0, 0},
                                           StoredLives{"Highest", 2147483647, 0, 999},
                                           StoredLives{"AboveFiveFromAReward", 7, 0, 7},
                                           StoredLives{"ZeroThenOnePeriod", 0, 16, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(LifeCounterArithmetic, NeverLeavesZeroToMostLives) {
    TestEngine test;
    LifeCounter& lives = addLifeCounter(test);
    lives.setLives(0);
    lives.decreaseLife();
    EXPECT_EQ(lives.lives(), 0);
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), 0);
    lives.setLives(LifeCounter::mostLives);
    // The sum of mostLives and the largest int does not fit in an int, so the gain has to be
    // bounded before it is added.
    lives.increaseLife(2147483647);
    EXPECT_EQ(lives.lives(), LifeCounter::mostLives);
    lives.increaseLife(-2147483647 - 1);
    EXPECT_EQ(lives.lives(), 0);
    lives.setLives(2);
    // A period start a thousand years away: the loss is bounded, not wrapped.
    lives.UpdateLives(-3.2e10);
    EXPECT_EQ(lives.lives(), 0);
    // More periods than an int can count: the gain is bounded before it becomes one, so the lives fill
    // instead of wrapping to nothing.
    lives.UpdateLives(1e13);
    // 1e13 seconds are about 1.1e10 periods, more than an int can hold. Refilling ends at
    // maxLives, while increaseLife above could go up to mostLives.
    EXPECT_EQ(lives.lives(), LifeCounter::maxLives);
}

TEST(LifeCounterInstance, LaterSceneCopyRemovesItself) {
    TestEngine test;
    test.engine().scenes().add(0, "Home", [](engine::World& world) {
        world.createObject("Managers")->createChild("Lives")->addComponent<LifeCounter>();
    });
    test.engine().scenes().loadNow(0);
    const auto first = LifeCounter::getInstance();
    ASSERT_TRUE(first);
    // Marks the first counter with 4 lives, so that the last check can tell it from a fresh one.
    first->decreaseLife();

    test.engine().scenes().loadNow(0);
    // The second load builds another counter beside the first, which outlives the scene change;
    // the copy has to be gone after this step.
    test.step();
    EXPECT_EQ(LifeCounter::getInstance(), first);
    EXPECT_EQ(test.world().findComponents<LifeCounter>().size(), 1u);
    EXPECT_EQ(first->lives(), 4);
}

}  // namespace
