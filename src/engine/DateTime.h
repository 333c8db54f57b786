#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in microseconds. Sums and conversions saturate at the ends of the range instead of
// wrapping, so a wild clock or a bad stored value cannot turn into undefined arithmetic.
class TimeSpan {
public:
    constexpr TimeSpan() = default;

    static TimeSpan fromMicroseconds(std::int64_t microseconds);
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes);
    static TimeSpan fromHours(double hours);
    static TimeSpan fromDays(double days);

    // The parts of the span, each truncated toward zero and carrying the span's sign:
    // -(1 day 2 h) has days() -1 and hours() -2.
    std::int64_t days() const;
    int hours() const;
    int minutes() const;
    int seconds() const;

    std::int64_t totalMicroseconds() const { return microseconds_; }
    double totalSeconds() const;
    double totalMinutes() const;
    double totalHours() const;
    double totalDays() const;

    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other);
    TimeSpan& operator-=(TimeSpan other);
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return a += b; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return a -= b; }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;

private:
    explicit constexpr TimeSpan(std::int64_t microseconds) : microseconds_(microseconds) {}

    std::int64_t microseconds_ = 0;
};

// A local civil date and time as the wall clock shows it, without a time zone: microseconds since
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar, up to 9999-12-31 23:59:59.999999.
// The default value is the first instant, 0001-01-01 00:00:00.
class DateTime {
public:
    constexpr DateTime() = default;

    static std::optional<DateTime> fromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int microsecond = 0);
    static DateTime min();
    static DateTime max();

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // "YYYY-MM-DD HH:MM:SS", 24-hour, zero padded; the fraction of a second is dropped.
    std::string toText() const;
    // Reads exactly the toText() form; anything else, or a date that does not exist, is absent.
    static std::optional<DateTime> parse(std::string_view text);

    // Results beyond the first or last representable instant stop there.
    DateTime& operator+=(TimeSpan span);
    DateTime& operator-=(TimeSpan span);
    friend DateTime operator+(DateTime t, TimeSpan span) { return t += span; }
    friend DateTime operator-(DateTime t, TimeSpan span) { return t -= span; }
    friend TimeSpan operator-(DateTime a, DateTime b);
    friend constexpr auto operator<=>(DateTime, DateTime) = default;

private:
    explicit constexpr DateTime(std::int64_t microseconds) : microseconds_(microseconds) {}
    static DateTime clamped(std::int64_t microseconds);

    std::int64_t microseconds_ = 0;
};

}  // namespace engine
