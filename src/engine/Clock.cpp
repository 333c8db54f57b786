#include "engine/Clock.h"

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

DateTime SystemClock::now() const {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    // The offset moves the instant, not the wall-clock reading, so a moment across a daylight-saving change
    // gets that moment's own zone offset.
    const std::int64_t shifted = (TimeSpan::fromMicroseconds(sinceEpoch) + offset_).totalMicroseconds();
    const std::int64_t seconds = floorDivide(shifted, kMicrosPerSecond);
    const auto microsecond = static_cast<int>(shifted - seconds * kMicrosPerSecond);

    // Microseconds since 1970 span only ±292 000 years, so the year below always fits an int.
    // A 32-bit time_t (the browser build's) ends in 2038: a moment past its range is the end of time.
    if constexpr (sizeof(std::time_t) < sizeof(std::int64_t)) {
        if (seconds < std::numeric_limits<std::time_t>::min() ||
            seconds > std::numeric_limits<std::time_t>::max()) {
            return shifted < 0 ? DateTime::min() : DateTime::max();
        }
    }
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) {
        return shifted < 0 ? DateTime::min() : DateTime::max();
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto civil = DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                           local.tm_hour, local.tm_min, second, microsecond);
    if (!civil) {
        return local.tm_year + 1900 < 1 ? DateTime::min() : DateTime::max();
    }
    return *civil;
}

ManualClock::ManualClock(DateTime start) : now_(start) {}

}  // namespace engine
