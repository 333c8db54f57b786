#pragma once

// What the date-time text reader and the date arithmetic must hold to on any input: no crash and no undefined
// arithmetic, only the one text form accepted, and texts that read back as written. Shared by the fuzzer and
// the corpus replay test.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace fuzzing {

namespace detail {

// A value made from the next bytes of the input, zero once it runs out.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    T next() {
        T value{};
        const std::size_t count = size_ - position_ < sizeof(T) ? size_ - position_ : sizeof(T);
        if (count > 0) {
            std::memcpy(&value, data_ + position_, count);
            position_ += count;
        }
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

inline std::string checkText(std::string_view text) {
    const auto parsed = engine::DateTime::parse(text);
    if (!parsed) {
        return {};
    }
    if (parsed->toText() != text) {
        return "\"" + std::string(text) + "\" reads as " + parsed->toText();
    }
    return {};
}

// A moment written out reads back as the same moment, without its fraction of a second.
inline std::string checkWritten(engine::DateTime moment) {
    if (moment < engine::DateTime::min() || moment > engine::DateTime::max()) {
        return "a moment outside the calendar";
    }
    const auto back = engine::DateTime::parse(moment.toText());
    if (!back || *back != moment - engine::TimeSpan::fromMicroseconds(moment.microsecond())) {
        return moment.toText() + " does not read back";
    }
    return {};
}

inline std::string checkSpan(engine::TimeSpan span) {
    if (std::abs(span.hours()) >= 24 || std::abs(span.minutes()) >= 60 || std::abs(span.seconds()) >= 60) {
        return "a span with parts out of range";
    }
    const auto sign = [](auto value) { return (value > 0) - (value < 0); };
    const int spanSign = sign(span.totalMicroseconds());
    for (const std::int64_t part :
         {span.days(), static_cast<std::int64_t>(span.hours()), static_cast<std::int64_t>(span.minutes()),
          static_cast<std::int64_t>(span.seconds())}) {
        if (part != 0 && sign(part) != spanSign) {
            return "a part of a span with the wrong sign";
        }
    }
    return {};
}

}  // namespace detail

// Empty when the date-time code behaved; otherwise what went wrong. The bytes are a text as a whole, and
// numbers for the calendar and the arithmetic.
inline std::string checkDateTime(const std::uint8_t* data, std::size_t size) {
    using engine::DateTime;
    using engine::TimeSpan;
    if (std::string bad = detail::checkText({reinterpret_cast<const char*>(data), size}); !bad.empty()) {
        return bad;
    }

    detail::ByteReader bytes(data, size);
    const auto year = bytes.next<std::int32_t>();
    const auto month = bytes.next<std::int8_t>();
    const auto day = bytes.next<std::int8_t>();
    const auto hour = bytes.next<std::int8_t>();
    const auto minute = bytes.next<std::int8_t>();
    const auto second = bytes.next<std::int8_t>();
    const auto microsecond = bytes.next<std::int32_t>();
    const DateTime moment =
        DateTime::fromCivil(year, month, day, hour, minute, second, microsecond).value_or(DateTime::min());
    if (moment != DateTime::min() &&
        (moment.year() != year || moment.month() != month || moment.day() != day || moment.hour() != hour ||
         moment.minute() != minute || moment.second() != second || moment.microsecond() != microsecond)) {
        return "a civil date that does not keep its parts";
    }

    const TimeSpan span = TimeSpan::fromMicroseconds(bytes.next<std::int64_t>());
    const TimeSpan fromSeconds = TimeSpan::fromSeconds(bytes.next<double>());
    const TimeSpan fromDays = TimeSpan::fromDays(bytes.next<double>());
    for (const TimeSpan& each : {span, fromSeconds, fromDays, -span, span + fromSeconds, span - fromDays}) {
        if (std::string bad = detail::checkSpan(each); !bad.empty()) {
            return bad;
        }
        const DateTime later = moment + each;
        const DateTime earlier = moment - each;
        for (const DateTime& result : {later, earlier}) {
            if (std::string bad = detail::checkWritten(result); !bad.empty()) {
                return bad;
            }
        }
        // Clamping at the ends of the calendar may shorten a move, never turn it around.
        const TimeSpan moved = later - moment;
        if ((each.totalMicroseconds() >= 0) != (moved.totalMicroseconds() >= 0) &&
            moved.totalMicroseconds() != 0) {
            return "a move through time that went the other way";
        }
    }
    return {};
}

}  // namespace fuzzing
