/*
 * Checks TimeSpan as a signed 64-bit count of microseconds: how it splits into parts, how
 * fractional units become a count, and how sums behave at the limits. Two tables of cases drive
 * the splitting and the factories, and plain tests cover totals and operators. Rounding differs by
 * direction: factories round to the nearest microsecond, while the parts drop what is left over.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A length and the parts expected of it. Hours, minutes and seconds are remainders, while days run
// on: 400 days and an hour give 400, 1, 0, 0.
struct PartsCase {
    std::int64_t microseconds;
    std::int64_t days;
    int hours;
    int minutes;
    int seconds;
};

class TimeSpanPartsTest : public testing::TestWithParam<PartsCase> {};

// Toward zero means that a negative span has the mirrored parts of the positive one: -5 s gives 0
// minutes and -5 seconds, where rounding down would give -1 minute and 55 seconds. One microsecond
// less than a day is 0, 23, 59, 59. The dropped microseconds still count in the total.
TEST_P(TimeSpanPartsTest, SplitsIntoPartsTruncatedTowardZero) {
    const PartsCase& c = GetParam();
    const TimeSpan span = TimeSpan::fromMicroseconds(c.microseconds);
    EXPECT_EQ(span.days(), c.days);
    EXPECT_EQ(span.hours(), c.hours);
    EXPECT_EQ(span.minutes(), c.minutes);
    EXPECT_EQ(span.seconds(), c.seconds);
    EXPECT_EQ(span.totalMicroseconds(), c.microseconds);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, TimeSpanPartsTest,
    testing::Values(PartsCase{0, 0, 0, 0, 0},
                    PartsCase{kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5, 1, 2, 3, 4},
                    PartsCase{-(kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 5), -1, -2, -3, -4},
                    PartsCase{kDay - 1, 0, 23, 59, 59}, PartsCase{23 * kHour + 59 * kMinute, 0, 23, 59, 0},
                    PartsCase{kDay, 1, 0, 0, 0}, PartsCase{-5 * kSecond, 0, 0, 0, -5},
                    PartsCase{kSecond - 1, 0, 0, 0, 0}, PartsCase{400 * kDay + kHour, 400, 1, 0, 0}));

// The factory runs while the case is being built, so the test body only compares its result.
struct FactoryCase {
    TimeSpan made;
    std::int64_t microseconds;
};

class TimeSpanFactoryTest : public testing::TestWithParam<FactoryCase> {};

TEST_P(TimeSpanFactoryTest, MakesTheExactLength) {
    EXPECT_EQ(GetParam().made.totalMicroseconds(), GetParam().microseconds);
}

// 0.4 microseconds become 0 and 0.6 become 1; plain truncation would give 0 for both. A quarter of
// a day back is -6 hours.
INSTANTIATE_TEST_SUITE_P(Factories, TimeSpanFactoryTest,
                         testing::Values(FactoryCase{TimeSpan::fromSeconds(1.5), 1'500'000},
                                         FactoryCase{TimeSpan::fromSeconds(-5), -5 * kSecond},
                                         FactoryCase{TimeSpan::fromSeconds(900), 900 * kSecond},
                                         FactoryCase{TimeSpan::fromSeconds(0.0000004), 0},
                                         FactoryCase{TimeSpan::fromSeconds(0.0000006), 1},
                                         FactoryCase{TimeSpan::fromMinutes(1.5), 90 * kSecond},
                                         FactoryCase{TimeSpan::fromMinutes(-15), -15 * kMinute},
                                         FactoryCase{TimeSpan::fromHours(0.5), 30 * kMinute},
                                         FactoryCase{TimeSpan::fromHours(24), kDay},
                                         FactoryCase{TimeSpan::fromDays(1), kDay},
                                         FactoryCase{TimeSpan::fromDays(-0.25), -6 * kHour},
                                         FactoryCase{TimeSpan::fromMicroseconds(kMin), kMin}));

// Out-of-range or undefined input must not reach undefined arithmetic.
INSTANTIATE_TEST_SUITE_P(
    WildInput, TimeSpanFactoryTest,
    testing::Values(FactoryCase{TimeSpan::fromSeconds(std::nan("")), 0},
                    FactoryCase{TimeSpan::fromSeconds(std::numeric_limits<double>::infinity()), kMax},
                    FactoryCase{TimeSpan::fromSeconds(-std::numeric_limits<double>::infinity()), kMin},
                    FactoryCase{TimeSpan::fromDays(1e300), kMax},
                    FactoryCase{TimeSpan::fromHours(-1e300), kMin}));

// Unlike the parts, totals keep the fraction: -36 hours are -1.5 days here, where days() would
// give -1.
TEST(TimeSpanTest, TotalsAreFractional) {
    const TimeSpan span = TimeSpan::fromMicroseconds(90 * kSecond + 500'000);
    EXPECT_DOUBLE_EQ(span.totalSeconds(), 90.5);
    EXPECT_DOUBLE_EQ(span.totalMinutes(), 90.5 / 60);
    EXPECT_DOUBLE_EQ(TimeSpan::fromHours(-36).totalHours(), -36);
    EXPECT_DOUBLE_EQ(TimeSpan::fromHours(-36).totalDays(), -1.5);
}

TEST(TimeSpanTest, ArithmeticAndComparison) {
    const TimeSpan hour = TimeSpan::fromHours(1);
    const TimeSpan minute = TimeSpan::fromMinutes(1);
    EXPECT_EQ(hour + minute, TimeSpan::fromMinutes(61));
    EXPECT_EQ(hour - minute, TimeSpan::fromMinutes(59));
    EXPECT_EQ(minute - hour, -TimeSpan::fromMinutes(59));
    EXPECT_EQ(-(-hour), hour);
    EXPECT_LT(minute, hour);
    EXPECT_GT(minute, -hour);
    // A default span is zero, which lets a running sum start from it.
    EXPECT_EQ(TimeSpan{}, TimeSpan::fromSeconds(0));
    TimeSpan running;
    running += hour;
    running -= minute;
    EXPECT_EQ(running, TimeSpan::fromMinutes(59));
}

TEST(TimeSpanTest, ArithmeticSaturatesInsteadOfWrapping) {
    const TimeSpan max = TimeSpan::fromMicroseconds(kMax);
    const TimeSpan min = TimeSpan::fromMicroseconds(kMin);
    const TimeSpan one = TimeSpan::fromMicroseconds(1);
    EXPECT_EQ(max + one, max);
    EXPECT_EQ(min - one, min);
    // The true difference is about twice kMax, so it stops at the upper limit.
    EXPECT_EQ(max - min, max);
    EXPECT_EQ(min - max, min);
    // The lowest value has no positive twin: its size is kMax + 1, so its negation stops at kMax.
    // Negating kMax is exact and gives kMin + 1, so negating the minimum twice does not lead back
    // to it.
    EXPECT_EQ(-min, max);
    EXPECT_EQ(-max, min + one);
}

}  // namespace
}  // namespace engine
