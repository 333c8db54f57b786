#include "engine/Random.h"

#include <limits>

namespace engine {

namespace {
// A float has 24 significant bits, so k / 2^24 is exact for every k up to 2^24.
constexpr int kFloatBits = 24;
constexpr float kFloatStep = 1.0f / static_cast<float>(std::uint64_t{1} << kFloatBits);
}  // namespace

Random::Random(std::uint64_t seed) : bits_(seed) {}

void Random::seed(std::uint64_t seed) {
    bits_.seed(seed);
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span of two ints needs 64 bits (INT_MIN to INT_MAX is almost 2^32).
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(below(span)));
}

float Random::value() {
    // 2^24 + 1 equally likely steps, so that both 0 and 1 can come out.
    return static_cast<float>(below((std::uint64_t{1} << kFloatBits) + 1)) * kFloatStep;
}

float Random::fraction() {
    return static_cast<float>(bits_() >> (std::numeric_limits<std::uint64_t>::digits - kFloatBits)) *
           kFloatStep;
}

std::uint64_t Random::below(std::uint64_t bound) {
    // Draws under 2^64 mod bound would make the low results a little likelier than the others; drop them.
    const std::uint64_t biased = (std::uint64_t{0} - bound) % bound;
    std::uint64_t draw = bits_();
    while (draw < biased) {
        draw = bits_();
    }
    return draw % bound;
}

}  // namespace engine
