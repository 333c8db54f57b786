#include "engine/Clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>

namespace engine {

namespace {
constexpr std::int64_t kMicrosPerSecond = 1'000'000;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return value % divisor < 0 ? quotient - 1 : quotient;
}
}  // namespace

Clock::~Clock() = default;

SystemClock::SystemClock(TimeSpan offset) : offset_(offset) {}

namespace {

// Microseconds since 1970 (UTC) of the system clock, moved by the offset. The offset moves the instant, not
// the wall-clock reading, so a moment across a daylight-saving change gets that moment's own zone offset.
std::int64_t shiftedMicroseconds(TimeSpan offset) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    return (TimeSpan::fromMicroseconds(sinceEpoch) + offset).totalMicroseconds();
}

// The civil reading of an instant, in the local zone or in universal time.
DateTime civilOf(std::int64_t microsSinceEpoch, bool local) {
    const std::int64_t seconds = floorDivide(microsSinceEpoch, kMicrosPerSecond);
    const auto microsecond = static_cast<int>(microsSinceEpoch - seconds * kMicrosPerSecond);

    // Microseconds since 1970 span only ±292 000 years, so the year below always fits an int.
    // A 32-bit time_t (the browser build's) ends in 2038: a moment past its range is the end of time.
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (seconds < std::numeric_limits<std::time_t>::min() ||
            seconds > std::numeric_limits<std::time_t>::max()) {
            return microsSinceEpoch < 0 ? DateTime::min() : DateTime::max();
        }
    }
    const auto time = static_cast<std::time_t>(seconds);
    std::tm civil{};
    if ((local ? localtime_r(&time, &civil) : gmtime_r(&time, &civil)) == nullptr) {
        return microsSinceEpoch < 0 ? DateTime::min() : DateTime::max();
    }
    // A leap second reads as the last second of its minute.
    const int second = civil.tm_sec > 59 ? 59 : civil.tm_sec;
    const auto result = DateTime::fromCivil(civil.tm_year + 1900, civil.tm_mon + 1, civil.tm_mday,
                                            civil.tm_hour, civil.tm_min, second, microsecond);
    if (!result) {
        return civil.tm_year + 1900 < 1 ? DateTime::min() : DateTime::max();
    }
    return *result;
}

// The universal reading of 1970-01-01 00:00, from which a civil reading's seconds are counted.
const DateTime kEpoch = *DateTime::fromCivil(1970, 1, 1);

}  // namespace

DateTime SystemClock::now() const {
    return civilOf(shiftedMicroseconds(offset_), true);
}

DateTime SystemClock::universalNow() const {
    return civilOf(shiftedMicroseconds(offset_), false);
}

TimeSpan SystemClock::timeSinceLocal(DateTime local) const {
    // The zone's offset is the local reading minus the universal one at the same instant. Changes are months
    // apart, so the offsets a day before and a day after the reading are the only ones it can have; of the
    // moments they give, those that read back as the given time are what it may mean.
    constexpr std::int64_t kDay = 26 * 3600 * kMicrosPerSecond;
    const std::int64_t readingAsUniversal = (local - kEpoch).totalMicroseconds();
    const auto candidate = [&](std::int64_t probe) {
        return readingAsUniversal - (civilOf(probe, true) - civilOf(probe, false)).totalMicroseconds();
    };
    const std::int64_t before = candidate(readingAsUniversal - kDay);
    const std::int64_t after = candidate(readingAsUniversal + kDay);
    const bool beforeFits = civilOf(before, true) == local;
    const bool afterFits = civilOf(after, true) == local;
    const std::int64_t nowMicros = shiftedMicroseconds(offset_);
    std::int64_t chosen = before;  // also for a skipped reading: as if the clock had not changed yet
    if (beforeFits && afterFits) {
        const std::int64_t later = std::max(before, after);
        chosen = later <= nowMicros ? later : std::min(before, after);
    } else if (afterFits) {
        chosen = after;
    }
    return TimeSpan::fromMicroseconds(nowMicros - chosen);
}

ManualClock::ManualClock(DateTime start) : now_(start) {}

}  // namespace engine
