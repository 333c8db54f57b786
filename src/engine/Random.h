#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's seeded source of random numbers. The mapping from raw bits to numbers is our own, so one seed
// replays the same game with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void seed(std::uint64_t seed);

    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform in [0, 1).
    float fraction();

private:
    // Uniform in [0, bound) without modulo bias; bound must be at least 1.
    std::uint64_t below(std::uint64_t bound);

    std::mt19937_64 bits_;
};

}  // namespace engine
