#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::fromCivil(year, month, day, hour, minute, second).value_or(DateTime{});
}

TEST(ManualClockTest, StandsStillUntilSetOrAdvanced) {
    ManualClock clock(at(2024, 2, 28, 23, 0));
    EXPECT_EQ(clock.now(), at(2024, 2, 28, 23, 0));
    EXPECT_EQ(clock.now(), at(2024, 2, 28, 23, 0));
    clock.advance(TimeSpan::fromHours(1.5));
    EXPECT_EQ(clock.now(), at(2024, 2, 29, 0, 30));
    clock.advance(-TimeSpan::fromSeconds(30));
    EXPECT_EQ(clock.now(), at(2024, 2, 29, 0, 29, 30));
    clock.set(at(1999, 12, 31));
    EXPECT_EQ(clock.now(), at(1999, 12, 31));
}

TEST(ManualClockTest, WorksThroughTheClockInterface) {
    ManualClock manual(at(2030, 1, 1));
    const Clock& clock = manual;
    manual.advance(TimeSpan::fromDays(1));
    EXPECT_EQ(clock.now(), at(2030, 1, 2));
}

// Sets the process's time zone for one test and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

std::int64_t microsecondsNow() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Central European time, written as a rule so that no time zone database is needed: UTC+1 in winter, UTC+2
// from the last Sunday of March, 01:00 UTC.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

struct ShiftCase {
    const char* name;
    std::int64_t targetUtcSeconds;  // the instant the offset should reach
    DateTime expectedLocal;
};

class SystemClockShiftTest : public testing::TestWithParam<ShiftCase> {};

// The offset must move the instant before it is turned into local time, so a moment on the other side of a
// daylight-saving change reads with that side's zone offset.
TEST_P(SystemClockShiftTest, AppliesTheOffsetBeforeTheTimeZone) {
    const ScopedTimeZone zone(kCentralEurope);
    const std::int64_t before = microsecondsNow();
    const SystemClock clock(TimeSpan::fromMicroseconds(GetParam().targetUtcSeconds * 1'000'000 - before));
    const DateTime now = clock.now();
    const std::int64_t after = microsecondsNow();
    // The reading lies between the target and the target plus the time this test took.
    EXPECT_GE(now, GetParam().expectedLocal);
    EXPECT_LE(now, GetParam().expectedLocal + TimeSpan::fromMicroseconds(after - before));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SystemClockShiftTest,
    testing::Values(ShiftCase{"WinterTime", 1735732800, at(2025, 1, 1, 13)},  // 2025-01-01 12:00 UTC
                    ShiftCase{"JustAfterSpringForward", 1743296430,
                              at(2025, 3, 30, 3, 0, 30)},  // 01:00:30 UTC
                    ShiftCase{"JustBeforeSpringForward", 1743296370, at(2025, 3, 30, 1, 59, 30)},
                    ShiftCase{"SummerTime", 1751371200, at(2025, 7, 1, 14)}),  // 2025-07-01 12:00 UTC
    [](const testing::TestParamInfo<ShiftCase>& param) { return std::string(param.param.name); });

TEST(SystemClockTest, ReadsTheLocalWallClock) {
    const ScopedTimeZone zone("UTC0");
    const auto civilNow = [] {
        // The same clock the system clock reads: time() may run a tick behind it.
        const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm utc{};
        gmtime_r(&seconds, &utc);
        return at(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    };
    const DateTime before = civilNow();
    const DateTime now = SystemClock().now();
    const DateTime after = civilNow();
    EXPECT_GE(now, before);
    EXPECT_LT(now, after + TimeSpan::fromSeconds(1));
}

TEST(SystemClockTest, AnOffsetFarOutsideTheCalendarStopsAtItsEnds) {
    const ScopedTimeZone zone("UTC0");
    const TimeSpan farFuture = TimeSpan::fromMicroseconds(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SystemClock(farFuture).now(), DateTime::max());
    EXPECT_EQ(SystemClock(-farFuture).now(), DateTime::min());
    EXPECT_EQ(SystemClock(TimeSpan::fromDays(-800000)).now(), DateTime::min());
}

}  // namespace
}  // namespace engine
