/*
 * Pins down a calendar time that runs from the start of year 1 to the last microsecond of year
 * 9999. Field lists go through one helper that keeps a refusal visible and another that unwraps
 * dates known to be valid. With these the tests cover which dates exist, how spans move a time and
 * what happens at the ends of the range, and how times are written and read back. The text form
 * holds whole seconds, so round trips are compared after the microseconds are taken off.
 */
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace engine {
namespace {

struct Civil {
    int year;
    int month;
    int day;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0;
};

std::optional<DateTime> make(const Civil& c) {
    return DateTime::fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.microsecond);
}

// For dates that must exist. A refused date is reported as a failure and replaced by the default
// time, 0001-01-01, so the test can go on without reading an empty optional.
DateTime at(const Civil& c) {
    const auto made = make(c);
    EXPECT_TRUE(made.has_value()) << c.year << "-" << c.month << "-" << c.day;
    return made.value_or(DateTime{});
}

class DateTimeValidTest : public testing::TestWithParam<Civil> {};

TEST_P(DateTimeValidTest, KeepsEveryField) {
    const Civil& c = GetParam();
    const auto made = make(c);
    // ASSERT, because the field checks below read through the optional.
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made->year(), c.year);
    EXPECT_EQ(made->month(), c.month);
    EXPECT_EQ(made->day(), c.day);
    EXPECT_EQ(made->hour(), c.hour);
    EXPECT_EQ(made->minute(), c.minute);
    EXPECT_EQ(made->second(), c.second);
    EXPECT_EQ(made->microsecond(), c.microsecond);
}

// Holds both ends of the range and the leap day in its different forms: 2024 and 4 divide by 4,
// while 1600 and 2000 are leap years because they divide by 400. 2100 is not one, so 28 February
// is its last valid day of that month.
INSTANTIATE_TEST_SUITE_P(Dates, DateTimeValidTest,
                         testing::Values(Civil{1, 1, 1}, Civil{9999, 12, 31, 23, 59, 59, 999999},
                                         Civil{2000, 2, 29, 12}, Civil{2024, 2, 29, 23, 59, 59},
                                         Civil{1600, 2, 29}, Civil{1970, 1, 1},
                                         Civil{1999, 12, 31, 23, 59, 59},
                                         Civil{2026, 12, 23, 4, 14, 32, 123456}, Civil{4, 2, 29},
                                         Civil{2023, 4, 30}, Civil{2100, 2, 28, 1, 2, 3, 4}));

class DateTimeInvalidTest : public testing::TestWithParam<Civil> {};

TEST_P(DateTimeInvalidTest, IsAbsent) {
    EXPECT_FALSE(make(GetParam()).has_value());
}

// Each entry has one thing wrong, so a missing check can't hide behind another. Values just past a
// limit, such as hour 24, second 60 or microsecond 1000000, are refused and not carried into the
// next field. 1900 and 2100 have no 29 February, as they divide by 100 but not by 400.
INSTANTIATE_TEST_SUITE_P(Dates, DateTimeInvalidTest,
                         testing::Values(Civil{0, 12, 31}, Civil{10000, 1, 1}, Civil{-1, 1, 1},
                                         Civil{2024, 0, 1}, Civil{2024, 13, 1}, Civil{2024, 1, 0},
                                         Civil{2024, 1, 32}, Civil{2023, 2, 29}, Civil{1900, 2, 29},
                                         Civil{2100, 2, 29}, Civil{2024, 2, 30}, Civil{2023, 4, 31},
                                         Civil{2024, 1, 1, 24}, Civil{2024, 1, 1, -1},
                                         Civil{2024, 1, 1, 0, 60}, Civil{2024, 1, 1, 0, 0, 60},
                                         Civil{2024, 1, 1, 0, 0, 0, 1000000},
                                         Civil{2024, 1, 1, 0, 0, 0, -1}));

// Walks every day of the range with a plain calendar and checks that consecutive dates are one day apart
// and read back the same fields.
TEST(DateTimeTest, EveryDayOfTheCalendarFollowsTheDayBefore) {
    // The leap rule is written out again here so that the expected dates don't come from the code
    // under test.
    const auto daysIn = [](int year, int month) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && leap ? 29 : kDays[month - 1];
    };
    const TimeSpan oneDay = TimeSpan::fromDays(1);
    // Stepping one day at a time from the minimum shows up a gap or a repeated day at once: each
    // date built from fields must equal the running time. The walk covers 3652059 days, so ASSERT
    // is used to stop at the first mismatch.
    DateTime expected = DateTime::min();
    for (int year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= daysIn(year, month); ++day) {
                const auto made = DateTime::fromCivil(year, month, day);
                ASSERT_TRUE(made.has_value()) << year << "-" << month << "-" << day;
                ASSERT_EQ(*made, expected) << year << "-" << month << "-" << day;
                ASSERT_EQ(made->year(), year);
                ASSERT_EQ(made->month(), month);
                ASSERT_EQ(made->day(), day);
                // The step after 9999-12-31 would leave the calendar; it stops at the maximum and
                // is not compared again.
                expected += oneDay;
            }
        }
    }
}

TEST(DateTimeTest, KnownDistancesBetweenDates) {
    // 1969 full years: 1969 * 365 = 718685 days plus 477 leap days (492 - 19 + 4) make 719162.
    EXPECT_EQ((at({1970, 1, 1}) - DateTime{}).days(), 719162);
    // 2000 has a 29 February between the two dates and 1900 has not, hence 2 days against 1.
    EXPECT_EQ((at({2000, 3, 1}) - at({2000, 2, 28})).days(), 2);
    EXPECT_EQ((at({1900, 3, 1}) - at({1900, 2, 28})).days(), 1);
    EXPECT_EQ(DateTime::max() - at({9999, 12, 31, 23, 59, 59, 999998}), TimeSpan::fromMicroseconds(1));
    EXPECT_EQ(at({2024, 1, 1}) - at({2024, 1, 2}), -TimeSpan::fromDays(1));
}

TEST(DateTimeTest, AddingAndSubtractingSpans) {
    EXPECT_EQ(at({2024, 12, 31, 23, 59, 59}) + TimeSpan::fromSeconds(1), at({2025, 1, 1}));
    EXPECT_EQ(at({2024, 3, 1}) - TimeSpan::fromDays(1), at({2024, 2, 29}));
    // 00:05 less 15 minutes crosses midnight, the month's start and the leap day together.
    EXPECT_EQ(at({2024, 3, 1, 0, 5}) - TimeSpan::fromMinutes(15), at({2024, 2, 29, 23, 50}));
    EXPECT_EQ(at({2024, 6, 1, 10}) + TimeSpan::fromSeconds(-5), at({2024, 6, 1, 9, 59, 55}));
    DateTime running = at({2024, 1, 1});
    running += TimeSpan::fromHours(36);
    running -= TimeSpan::fromHours(12);
    EXPECT_EQ(running, at({2024, 1, 2}));
}

TEST(DateTimeTest, ArithmeticStopsAtTheEndsOfTheCalendar) {
    const TimeSpan huge = TimeSpan::fromMicroseconds(std::numeric_limits<std::int64_t>::max());
    // The smallest 64-bit value has no positive counterpart, so subtracting this span can't be
    // done by negating it and adding. The result must still stop at the maximum.
    const TimeSpan hugeNegative = TimeSpan::fromMicroseconds(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(DateTime::max() + TimeSpan::fromSeconds(1), DateTime::max());
    EXPECT_EQ(DateTime::min() - TimeSpan::fromSeconds(1), DateTime::min());
    EXPECT_EQ(at({2024, 1, 1}) + huge, DateTime::max());
    EXPECT_EQ(at({2024, 1, 1}) - huge, DateTime::min());
    EXPECT_EQ(at({2024, 1, 1}) - hugeNegative, DateTime::max());
    EXPECT_EQ(at({2024, 1, 1}) + hugeNegative, DateTime::min());
}

TEST(DateTimeTest, Comparisons) {
    EXPECT_LT(at({2024, 1, 1}), at({2024, 1, 1, 0, 0, 0, 1}));
    EXPECT_GT(at({2024, 1, 2}), at({2024, 1, 1, 23, 59, 59}));
    EXPECT_EQ(DateTime{}, at({1, 1, 1}));
    EXPECT_NE(at({2024, 1, 1}), at({2023, 1, 1}));
}

struct TextCase {
    Civil civil;
    const char* text;
};

class DateTimeTextTest : public testing::TestWithParam<TextCase> {};

// The fraction is cut off, not rounded: 16:30:00.5 is written as 16:30:00, and the last
// microsecond of 9999 stays at 23:59:59 where rounding up would leave the calendar. What is read
// back therefore equals the time less its microseconds.
TEST_P(DateTimeTextTest, WritesTheGeneralFormAndReadsItBack) {
    const DateTime time = at(GetParam().civil);
    EXPECT_EQ(time.toText(), GetParam().text);
    const auto parsed = DateTime::parse(GetParam().text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, time - TimeSpan::fromMicroseconds(time.microsecond()));
}

// The year is padded to four digits, so 987 becomes 0987.
INSTANTIATE_TEST_SUITE_P(Texts, DateTimeTextTest,
                         testing::Values(TextCase{{1, 1, 1}, "0001-01-01 00:00:00"},
                                         TextCase{{9999, 12, 31, 23, 59, 59, 999999}, "9999-12-31 23:59:59"},
                                         TextCase{{2024, 2, 29, 7, 5, 9}, "2024-02-29 07:05:09"},
                                         TextCase{{2026, 12, 23, 16, 30, 0, 500000}, "2026-12-23 16:30:00"},
                                         TextCase{{987, 10, 3, 12}, "0987-10-03 12:00:00"}));

// The parameter is a std::string and not a character pointer, because one of the texts contains a
// zero character and must keep its full length.
class DateTimeBadTextTest : public testing::TestWithParam<std::string> {};

TEST_P(DateTimeBadTextTest, IsRejected) {
    EXPECT_FALSE(DateTime::parse(GetParam()).has_value()) << GetParam();
}

// Many of these have the right length of 19 characters, so counting alone can't reject them: a
// sign or a space in a digit's place, slashes, a T between date and time, or a zero character at
// the end. Others are well formed but name a day or an hour that doesn't exist. A trailing space,
// line end or fraction is refused too, so the whole text must fit the form.
INSTANTIATE_TEST_SUITE_P(Texts, DateTimeBadTextTest,
                         testing::Values("", "2024-01-01", "2024-01-01 00:00", "2024-01-01 00:00:00 ",
                                         " 2024-01-01 00:00:00", "2024-01-01 00:00:00.5",
                                         "2024-13-01 00:00:00", "2024-00-01 00:00:00", "2023-02-29 00:00:00",
                                         "2024-02-30 00:00:00", "2024-04-31 00:00:00", "2024-01-00 00:00:00",
                                         "2024-01-01 24:00:00", "2024-01-01 00:60:00", "2024-01-01 00:00:60",
                                         "0000-01-01 00:00:00", "2024-1-01 00:00:00", "2024/01/01 00:00:00",
                                         "2024-01-01T00:00:00", "+024-01-01 00:00:00", "-024-01-01 00:00:00",
                                         "2024-01-01 00:00:0a", "2024-01-01 0 :00:00", "20240101 00:00:00 ",
                                         "12/23/2026 4:14:32 PM", std::string("2024-01-01 00:00:0\0", 19),
                                         "2024-01-01 00:00:00\n", "abcdefghijklmnopqrs"));

TEST(DateTimeTest, RoundTripIsExactToWholeSeconds) {
    // The fixed seed gives the same 2000 times on every run, so a failure can be repeated.
    std::mt19937_64 bits(99);
    const std::int64_t range = (DateTime::max() - DateTime::min()).totalMicroseconds();
    for (int i = 0; i < 2000; ++i) {
        // The remainder is taken unsigned, which keeps the offset from 0 to range - 1 and the time
        // within the calendar, so the addition is never cut short at its end.
        const auto offset = static_cast<std::int64_t>(bits() % static_cast<std::uint64_t>(range));
        const DateTime time = DateTime::min() + TimeSpan::fromMicroseconds(offset);
        const auto parsed = DateTime::parse(time.toText());
        ASSERT_TRUE(parsed.has_value()) << time.toText();
        ASSERT_EQ(*parsed, time - TimeSpan::fromMicroseconds(time.microsecond())) << time.toText();
        // Writing the parsed time again must give the same text, so nothing more is lost on a
        // second pass.
        ASSERT_EQ(parsed->toText(), time.toText());
    }
}

}  // namespace
}  // namespace engine
