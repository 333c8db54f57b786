/*
 * Calendar and time arithmetic on plain 64-bit microsecond counts. A civil date becomes a day
 * number, is scaled to microseconds and joined with the time of day; the getters divide the count
 * back down and turn its day number into a date again. Spans saturate at the 64-bit limits, and
 * moments are then clamped to years 1 to 9999, so a stored moment is never negative and plain
 * division and remainder are enough to split it.
 */
#include "engine/DateTime.h"

#include <array>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kMicrosPerMinute = 60 * kMicrosPerSecond;
constexpr std::int64_t kMicrosPerHour = 60 * kMicrosPerMinute;
constexpr std::int64_t kMicrosPerDay = 24 * kMicrosPerHour;

constexpr std::int64_t kSpanMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kSpanMax = std::numeric_limits<std::int64_t>::max();

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

// The civil arithmetic counts from 0000-03-01, so that the leap day closes each year and a 400-year era
// always has 146097 days. 0001-01-01, our day 0, is day 306 of that count.
constexpr std::int64_t kDaysPerEra = 146097;
constexpr std::int64_t kDayZeroFromMarchEpoch = 306;
// Days from 0001-01-01 to 10000-01-01.
constexpr std::int64_t kDayCount = 3'652'059;
// About 3.2e17, well below the 64-bit limit of about 9.2e18, so the sum in fromCivil cannot
// overflow for a valid date.
constexpr std::int64_t kLastMicrosecond = kDayCount * kMicrosPerDay - 1;

struct CivilDate {
    int year;
    int month;
    int day;
};

// 2000 and 2024 are leap years, 1900 is not.
bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, as it indexes the table.
int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Days since 0001-01-01 of a valid date of years 1 to 9999.
std::int64_t daysFromCivil(int year, int month, int day) {
    // January and February count as the end of the year before. For year 1 this gives 0, never
    // less, so the divisions below round down as needed.
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = y / 400;
    const std::int64_t yearOfEra = y - era * 400;
    // From March on, month lengths repeat in groups of five months and 153 days, which the
    // fraction reproduces: April is month 1, (153 + 2) / 5 = 31 days after 1 March.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01, y is 1969, the era 4, the year of era 369 and the day of year 306. The day
    // of era is 134685 + 92 - 3 + 306 = 135080, and the result 584388 + 135080 - 306 = 719162.
    return era * kDaysPerEra + dayOfEra - kDayZeroFromMarchEpoch;
}

// The inverse of daysFromCivil, for day numbers from 0 up.
CivilDate civilFromDays(std::int64_t days) {
    const std::int64_t fromMarchEpoch = days + kDayZeroFromMarchEpoch;
    const std::int64_t era = fromMarchEpoch / kDaysPerEra;
    const std::int64_t dayOfEra = fromMarchEpoch - era * kDaysPerEra;
    // Takes out the leap days so that every year counts 365. The last term matters on the era's
    // final day, 146096: 146096 - 100 + 4 - 1 = 145999 gives year 399, where leaving it out would
    // give 400.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / (kDaysPerEra - 1)) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Inverts the month formula: day 30 gives 152 / 153 = 0, still March, and day 31 gives 157 /
    // 153 = 1, the first of April.
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const auto day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    // Months 10 and 11 of the March count are January and February, which belong to the next civil
    // year; the year below adds that one back.
    const auto month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    const auto year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

TimeSpan spanFromMicroseconds(double microseconds) {
    // NaN compares false with both limits and would reach llround, so it is caught first and
    // becomes an empty span.
    if (std::isnan(microseconds)) {
        return {};
    }
    // 2^63 is exact as a double; anything at or beyond it would not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (microseconds >= kLimit) {
        return TimeSpan::fromMicroseconds(kSpanMax);
    }
    if (microseconds <= -kLimit) {
        return TimeSpan::fromMicroseconds(kSpanMin);
    }
    // Rounds to the nearest microsecond, halves away from zero.
    return TimeSpan::fromMicroseconds(std::llround(microseconds));
}

std::int64_t saturatedSum(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        // A sum overflows only when both terms have the same sign, so the sign of b tells which
        // end was passed.
        return b > 0 ? kSpanMax : kSpanMin;
    }
    return sum;
}

std::int64_t saturatedDifference(std::int64_t a, std::int64_t b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        // Subtracting a negative b can only overflow upward, and a positive one only downward.
        return b < 0 ? kSpanMax : kSpanMin;
    }
    return difference;
}

// Writes the lowest width digits, filling from the right, so 7 in width 2 becomes "07". The value
// must not be negative and the width at most 4, the size of the buffer.
void appendPadded(std::string& text, int value, int width) {
    std::array<char, 4> digits{};
    for (int i = width - 1; i >= 0; --i) {
        digits[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    text.append(digits.data(), static_cast<std::size_t>(width));
}

// The number written at text[start, start + width), or absent when any of it is not a digit.
std::optional<int> readDigits(std::string_view text, std::size_t start, std::size_t width) {
    int value = 0;
    for (std::size_t i = start; i < start + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

TimeSpan TimeSpan::fromMicroseconds(std::int64_t microseconds) {
    return TimeSpan(microseconds);
}
TimeSpan TimeSpan::fromSeconds(double seconds) {
    return spanFromMicroseconds(seconds * static_cast<double>(kMicrosPerSecond));
}
TimeSpan TimeSpan::fromMinutes(double minutes) {
    return spanFromMicroseconds(minutes * static_cast<double>(kMicrosPerMinute));
}
TimeSpan TimeSpan::fromHours(double hours) {
    return spanFromMicroseconds(hours * static_cast<double>(kMicrosPerHour));
}
TimeSpan TimeSpan::fromDays(double days) {
    return spanFromMicroseconds(days * static_cast<double>(kMicrosPerDay));
}

std::int64_t TimeSpan::days() const {
    return microseconds_ / kMicrosPerDay;
}
// The remainder drops whole days: a span of 26 hours has days() 1 and hours() 2.
int TimeSpan::hours() const {
    return static_cast<int>(microseconds_ / kMicrosPerHour % 24);
}
int TimeSpan::minutes() const {
    return static_cast<int>(microseconds_ / kMicrosPerMinute % 60);
}
int TimeSpan::seconds() const {
    return static_cast<int>(microseconds_ / kMicrosPerSecond % 60);
}

// A double holds whole microseconds exactly up to 2^53, about 285 years; longer spans may be
// rounded.
double TimeSpan::totalSeconds() const {
    return static_cast<double>(microseconds_) / static_cast<double>(kMicrosPerSecond);
}
double TimeSpan::totalMinutes() const {
    return static_cast<double>(microseconds_) / static_cast<double>(kMicrosPerMinute);
}
double TimeSpan::totalHours() const {
    return static_cast<double>(microseconds_) / static_cast<double>(kMicrosPerHour);
}
double TimeSpan::totalDays() const {
    return static_cast<double>(microseconds_) / static_cast<double>(kMicrosPerDay);
}

TimeSpan TimeSpan::operator-() const {
    // The smallest span has no positive counterpart, so its negation saturates to the largest.
    return TimeSpan(saturatedDifference(0, microseconds_));
}

TimeSpan& TimeSpan::operator+=(TimeSpan other) {
    microseconds_ = saturatedSum(microseconds_, other.microseconds_);
    return *this;
}

TimeSpan& TimeSpan::operator-=(TimeSpan other) {
    microseconds_ = saturatedDifference(microseconds_, other.microseconds_);
    return *this;
}

std::optional<DateTime> DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int microsecond) {
    // The order matters: the month is checked before daysInMonth uses it as an index. A second of
    // 60 is refused.
    const bool valid = year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12 && day >= 1 &&
                       day <= daysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
                       minute < 60 && second >= 0 && second < 60 && microsecond >= 0 &&
                       microsecond < kMicrosPerSecond;
    if (!valid) {
        return std::nullopt;
    }
    return DateTime(daysFromCivil(year, month, day) * kMicrosPerDay + hour * kMicrosPerHour +
                    minute * kMicrosPerMinute + second * kMicrosPerSecond + microsecond);
}

DateTime DateTime::min() {
    return DateTime(0);
}
DateTime DateTime::max() {
    return DateTime(kLastMicrosecond);
}

int DateTime::year() const {
    return civilFromDays(microseconds_ / kMicrosPerDay).year;
}
int DateTime::month() const {
    return civilFromDays(microseconds_ / kMicrosPerDay).month;
}
int DateTime::day() const {
    return civilFromDays(microseconds_ / kMicrosPerDay).day;
}
int DateTime::hour() const {
    return static_cast<int>(microseconds_ % kMicrosPerDay / kMicrosPerHour);
}
int DateTime::minute() const {
    return static_cast<int>(microseconds_ % kMicrosPerHour / kMicrosPerMinute);
}
int DateTime::second() const {
    return static_cast<int>(microseconds_ % kMicrosPerMinute / kMicrosPerSecond);
}
int DateTime::microsecond() const {
    return static_cast<int>(microseconds_ % kMicrosPerSecond);
}

// The date is decoded once here, as year(), month() and day() would each repeat the whole
// conversion.
std::string DateTime::toText() const {
    const CivilDate date = civilFromDays(microseconds_ / kMicrosPerDay);
    std::string text;
    text.reserve(19);
    appendPadded(text, date.year, 4);
    text += '-';
    appendPadded(text, date.month, 2);
    text += '-';
    appendPadded(text, date.day, 2);
    text += ' ';
    appendPadded(text, hour(), 2);
    text += ':';
    appendPadded(text, minute(), 2);
    text += ':';
    appendPadded(text, second(), 2);
    return text;
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    // Positions in "YYYY-MM-DD HH:MM:SS".
    constexpr std::size_t kLength = 19;
    // The length is tested first, which makes every fixed position here and in readDigits valid.
    if (text.size() != kLength || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    const auto year = readDigits(text, 0, 4);
    const auto month = readDigits(text, 5, 2);
    const auto day = readDigits(text, 8, 2);
    const auto hour = readDigits(text, 11, 2);
    const auto minute = readDigits(text, 14, 2);
    const auto second = readDigits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) {
        return std::nullopt;
    }
    // Digits alone do not make a date: fromCivil still refuses 2023-02-29 or an hour of 24.
    return fromCivil(*year, *month, *day, *hour, *minute, *second);
}

// Saturating before clamping keeps the direction: max() plus the largest span would wrap to a
// negative count and be clamped to min() instead.
DateTime& DateTime::operator+=(TimeSpan span) {
    *this = clamped(saturatedSum(microseconds_, span.totalMicroseconds()));
    return *this;
}

DateTime& DateTime::operator-=(TimeSpan span) {
    *this = clamped(saturatedDifference(microseconds_, span.totalMicroseconds()));
    return *this;
}

TimeSpan operator-(DateTime a, DateTime b) {
    // Both lie within ten thousand years of each other, far inside the span's range.
    return TimeSpan::fromMicroseconds(a.microseconds_ - b.microseconds_);
}

// Keeps the invariant that a moment lies from 0 to kLastMicrosecond, on which the getters rely.
DateTime DateTime::clamped(std::int64_t microseconds) {
    if (microseconds < 0) {
        return min();
    }
    if (microseconds > kLastMicrosecond) {
        return max();
    }
    return DateTime(microseconds);
}

}  // namespace engine
