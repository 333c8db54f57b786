// Lives and the daily math game when the device's clock changes: set forward, set back a little and a lot,
// while the game runs, while it is closed and while it is in the background, and across daylight-saving
// changes. Lives never go below zero, the next life always comes within one refill period, and a
// daylight-saving change counts for the real time it took.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"

using engine::DateTime;
using engine::TimeSpan;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

constexpr double kDay = 24 * 3600;
constexpr double kTenYears = 3650 * kDay;

enum class When { Running, Closed, Background };

struct ClockChange {
    const char* name;
    When when;
    int livesBefore;
    double secondsPassed;  // real time: played, closed or in the background
    double clockChange;    // what the wall clock was moved by on top of that
    int livesAfter;
    double timerAfter;
    // The math game, started just before, may be played again: a day later, or at once when its start lies
    // more than two days ahead of the clock (a clock that was wrong wrote it).
    bool mathOpen;
};

LifeCounter& startManagers(TestEngine& test) {
    test.world().createObject("Prefs")->addComponent<PlayerPrefsManager>();
    return test.world().createObject("Lives")->addComponent<LifeCounter>();
}

// Plays on until the next life is due by the period, and a second more: it must have come, and the count
// must never have dropped on the way.
void expectNextLifeOnTime(TestEngine& test, LifeCounter& lives, int livesNow) {
    if (livesNow >= LifeCounter::maxLives) {
        return;
    }
    const double wait = LifeCounter::lifeReplenishTime - lives.timerForLife + 1;
    ASSERT_LE(wait, 2 * LifeCounter::lifeReplenishTime + 1) << "a period that never ends";
    for (int frame = 0; frame < static_cast<int>(wait * 60); ++frame) {
        test.step();
        ASSERT_GE(lives.lives(), livesNow) << "a life lost while playing, at frame " << frame;
    }
    EXPECT_EQ(lives.lives(), livesNow + 1);
}

class ClockChanges : public ::testing::TestWithParam<ClockChange> {};

TEST_P(ClockChanges, LivesAndTheMathGameFollowTheRules) {
    const ClockChange& c = GetParam();
    TempDir data;
    std::optional<TestEngine> test;
    test.emplace(1, data.path());
    LifeCounter* lives = &startManagers(*test);
    lives->setLives(c.livesBefore);
    PlayerPrefsManager::setMathTime();
    const DateTime later = TestEngine::defaultNow() + TimeSpan::fromSeconds(c.secondsPassed) +
                           TimeSpan::fromSeconds(c.clockChange);

    switch (c.when) {
        case When::Running:
            test->clock().set(TestEngine::defaultNow() + TimeSpan::fromSeconds(c.clockChange));
            test->stepSeconds(static_cast<float>(c.secondsPassed));
            test->clock().set(later);
            break;
        case When::Closed:
            test.reset();
            test.emplace(1, data.path());
            test->clock().set(later);
            lives = &startManagers(*test);
            break;
        case When::Background:
            test->world().notifyAppPause(true);
            test->clock().set(later);
            test->world().notifyAppPause(false);
            break;
    }

    EXPECT_EQ(lives->lives(), c.livesAfter);
    EXPECT_EQ(test->engine().prefs().getInt("Lives"), c.livesAfter);
    EXPECT_NEAR(lives->timerForLife, c.timerAfter, 0.01);
    // The stored period start is what the next start refills from; frames alone do not rewrite it.
    if (c.when != When::Running) {
        EXPECT_EQ(test->engine().prefs().getString("LifeUpdateTime"),
                  (later - TimeSpan::fromSeconds(lives->timerForLife)).toText());
    }
    EXPECT_EQ(PlayerPrefsManager::canPlayMathBoard(), c.mathOpen);
    expectNextLifeOnTime(*test, *lives, c.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClockChanges,
    ::testing::Values(
        // Closed: the refill is worked out from the stored period start at the next start.
        ClockChange{"ClosedClockForwardADay", When::Closed, 2, 0, kDay, 5, 0, true},
        ClockChange{"ClosedClockForwardTenYears", When::Closed, 2, 0, kTenYears, 5, 0, true},
        ClockChange{"ClosedClockForwardFiveMinutes", When::Closed, 4, 0, 300, 4, 300, false},
        // Set back, the difference is negative and takes lives, down to none, never below.
        ClockChange{"ClosedClockBackALittle", When::Closed, 3, 0, -10, 2, -10, false},
        ClockChange{"ClosedClockBackADay", When::Closed, 3, 0, -kDay, 0, 0, false},
        // A period start more than two days ahead was written by a wrong clock: it is not believed, and the
        // refill starts again with the lives kept, as the math game opens again.
        ClockChange{"ClosedClockBackTenYears", When::Closed, 3, 0, -kTenYears, 3, 0, true},
        ClockChange{"ClosedTwentyMinutesClockBackTen", When::Closed, 3, 1200, -600, 3, 600, false},
        ClockChange{"ClosedTwoDaysClockBackADay", When::Closed, 1, 2 * kDay, -kDay, 5, 0, true},
        // Running: lives count frames, so the wall clock does not matter; the math game does.
        ClockChange{"RunningClockForwardADay", When::Running, 2, 60, kDay, 2, 60, true},
        ClockChange{"RunningClockBackADay", When::Running, 2, 60, -kDay, 2, 60, false},
        ClockChange{"RunningClockBackALittle", When::Running, 4, 10, -10, 4, 10, false},
        ClockChange{"RunningClockBackTenYears", When::Running, 1, 30, -kTenYears, 1, 30, true},
        // In the background: up to 20 seconds set back costs what the time says, more costs every life.
        ClockChange{"BackgroundClockBackALittle", When::Background, 4, 0, -10, 3, -10, false},
        ClockChange{"BackgroundClockBackALot", When::Background, 4, 0, -3600, 0, 0, false},
        ClockChange{"BackgroundClockBackTenYears", When::Background, 2, 0, -kTenYears, 0, 0, true},
        ClockChange{"BackgroundClockForwardADay", When::Background, 1, 0, kDay, 5, 0, true},
        ClockChange{"BackgroundHourClockBackHalf", When::Background, 1, 3600, -1800, 3, 0, false}),
    [](const auto& change) { return std::string(change.param.name); });

// A time-zone rule with daylight-saving time for the length of a test: central Europe, where clocks go
// forward from 02:00 to 03:00 on the last Sunday of March and back from 03:00 to 02:00 on the last Sunday of
// October (01:00 UTC both times).
class CentralEuropeanTime {
public:
    CentralEuropeanTime() {
        if (const char* zone = std::getenv("TZ")) {
            saved_ = zone;
        }
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    ~CentralEuropeanTime() {
        if (saved_) {
            ::setenv("TZ", saved_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    CentralEuropeanTime(const CentralEuropeanTime&) = delete;
    CentralEuropeanTime& operator=(const CentralEuropeanTime&) = delete;

private:
    std::optional<std::string> saved_;
};

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::sys_days;
using std::chrono::sys_seconds;
constexpr sys_seconds kSpringForward{sys_days{std::chrono::year{2026} / 3 / 29} + hours{1}};
constexpr sys_seconds kFallBack{sys_days{std::chrono::year{2026} / 10 / 25} + hours{1}};

// The system's own clock, moved so that it reads that instant now, in the local zone.
void setClockTo(TestEngine& test, sys_seconds instant) {
    const auto offset =
        std::chrono::duration_cast<std::chrono::microseconds>(instant - std::chrono::system_clock::now());
    test.engine().setClock(std::make_unique<engine::SystemClock>(TimeSpan::fromMicroseconds(offset.count())));
}

struct DaylightSaving {
    const char* name;
    When when;
    int livesBefore;
    sys_seconds leave;
    sys_seconds back;
    int livesAfter;
    double timerAfter;
};

class DaylightSavingChanges : public ::testing::TestWithParam<DaylightSaving> {};

// The stored times are the local wall clock, but the time away is measured in universal time: a change of the
// zone's offset is neither a clock set back nor one set forward. A stored reading in the repeated hour of
// autumn may mean two moments: the later one that is not ahead of now is taken.
TEST_P(DaylightSavingChanges, DoNotCountAsTheClockMoved) {
    const DaylightSaving& d = GetParam();
    const CentralEuropeanTime zone;
    TempDir data;
    std::optional<TestEngine> test;
    test.emplace(1, data.path());
    setClockTo(*test, d.leave);
    LifeCounter* lives = &startManagers(*test);
    lives->setLives(d.livesBefore);
    if (d.when == When::Closed) {
        test.reset();
        test.emplace(1, data.path());
        setClockTo(*test, d.back);
        lives = &startManagers(*test);
    } else {
        test->world().notifyAppPause(true);
        setClockTo(*test, d.back);
        test->world().notifyAppPause(false);
    }
    EXPECT_EQ(lives->lives(), d.livesAfter);
    EXPECT_NEAR(lives->timerForLife, d.timerAfter, 1.0);
    expectNextLifeOnTime(*test, *lives, d.livesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    CentralEurope, DaylightSavingChanges,
    ::testing::Values(
        // 01:55 CET to 03:05 CEST: ten minutes, though the wall clock says seventy.
        DaylightSaving{"ClosedAcrossSpringForward", When::Closed, 0, kSpringForward - minutes{5},
                       kSpringForward + minutes{5}, 0, 600},
        DaylightSaving{"ClosedInSummerTime", When::Closed, 0, kSpringForward + minutes{5},
                       kSpringForward + minutes{15}, 0, 600},
        // 02:50 CEST to 02:10 CET: twenty minutes, though the wall clock says forty back.
        DaylightSaving{"ClosedAcrossFallBack", When::Closed, 4, kFallBack - minutes{10},
                       kFallBack + minutes{10}, 5, 300},
        // 02:50 CEST to 03:10 CET: eighty minutes; the stored 02:50 may as well
        // have been 02:50 CET, twenty minutes ago, which is what it counts as.
        DaylightSaving{"ClosedLongAcrossFallBack", When::Closed, 2, kFallBack - minutes{10},
                       kFallBack + minutes{70}, 3, 300},
        // 02:10 to 02:30 within the first and within the second 02:00 hour.
        DaylightSaving{"ClosedBeforeFallBack", When::Closed, 3, kFallBack - minutes{50},
                       kFallBack - minutes{30}, 4, 300},
        DaylightSaving{"ClosedAfterFallBack", When::Closed, 3, kFallBack + minutes{10},
                       kFallBack + minutes{30}, 4, 300},
        DaylightSaving{"BackgroundAcrossSpringForward", When::Background, 1, kSpringForward - minutes{5},
                       kSpringForward + minutes{5}, 1, 600},
        DaylightSaving{"BackgroundAcrossFallBack", When::Background, 4, kFallBack - minutes{10},
                       kFallBack + minutes{10}, 5, 300},
        DaylightSaving{"BackgroundLongAcrossFallBack", When::Background, 2, kFallBack - minutes{10},
                       kFallBack + minutes{70}, 5, 0}),
    [](const auto& change) { return std::string(change.param.name); });

// Setting the clock back is still setting it back, in any zone and season.
TEST(DaylightSavingChanges, AClockSetBackInTheBackgroundStillCostsEveryLife) {
    const CentralEuropeanTime zone;
    TestEngine test;
    setClockTo(test, kFallBack - minutes{10});
    LifeCounter& lives = startManagers(test);
    lives.setLives(4);
    test.world().notifyAppPause(true);
    setClockTo(test, kFallBack - minutes{12});
    test.world().notifyAppPause(false);
    EXPECT_EQ(lives.lives(), 0);
}

struct DailyQuiz {
    const char* name;
    sys_seconds started;
    hours realHoursLater;
    bool open;
};

class DailyQuizAcrossDaylightSaving : public ::testing::TestWithParam<DailyQuiz> {};

// A day for the math game is a day of the wall clock: 23 real hours over the spring change, 25 in autumn.
TEST_P(DailyQuizAcrossDaylightSaving, OpensADayOfTheWallClockLater) {
    const DailyQuiz& q = GetParam();
    const CentralEuropeanTime zone;
    TestEngine test;
    setClockTo(test, q.started);
    startManagers(test);
    PlayerPrefsManager::setMathTime();
    EXPECT_FALSE(PlayerPrefsManager::canPlayMathBoard());
    setClockTo(test, q.started + q.realHoursLater);
    EXPECT_EQ(PlayerPrefsManager::canPlayMathBoard(), q.open);
}

INSTANTIATE_TEST_SUITE_P(
    CentralEurope, DailyQuizAcrossDaylightSaving,
    ::testing::Values(DailyQuiz{"SpringTwentyThreeHours", kSpringForward - hours{12}, hours{23}, true},
                      DailyQuiz{"SpringTwentyTwoHours", kSpringForward - hours{12}, hours{22}, false},
                      DailyQuiz{"AutumnTwentyFourHours", kFallBack - hours{12}, hours{24}, false},
                      DailyQuiz{"AutumnTwentyFiveHours", kFallBack - hours{12}, hours{25}, true},
                      DailyQuiz{"SummerTwentyFourHours", kSpringForward + hours{48}, hours{24}, true}),
    [](const auto& quiz) { return std::string(quiz.param.name); });

}  // namespace
