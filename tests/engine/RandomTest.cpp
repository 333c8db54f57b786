/*
 * Checks the engine's random generator: a seed fixes the whole sequence, and the range, value and
 * fraction draws keep to their intervals and spread evenly. Parameterised suites repeat the replay
 * checks over several seeds and the bounds check over several ranges. Every generator here starts
 * from a fixed seed, so a failing test fails the same way on the next run.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <vector>

namespace engine {
namespace {

// Equality compares the three lists element by element and the floats exactly, so a replay that is
// off by one rounding step counts as different.
struct Draws {
    std::vector<int> ranges;
    std::vector<float> values;
    std::vector<float> fractions;
    bool operator==(const Draws&) const = default;
};

// Mixes the three kinds of draw in each pass, so a replay is also tested across switches from one
// kind to another. A count of 500 makes 1500 draws.
Draws drawMany(Random& random, int count) {
    Draws draws;
    for (int i = 0; i < count; ++i) {
        draws.ranges.push_back(random.range(-1000, 1000));
        draws.values.push_back(random.value());
        draws.fractions.push_back(random.fraction());
    }
    return draws;
}

class RandomSeedTest : public testing::TestWithParam<std::uint64_t> {};

TEST_P(RandomSeedTest, SameSeedReplaysTheSameSequence) {
    Random first(GetParam());
    Random second(GetParam());
    EXPECT_EQ(drawMany(first, 500), drawMany(second, 500));
}

TEST_P(RandomSeedTest, ReseedingStartsTheSequenceAgain) {
    Random random(GetParam());
    const Draws firstRun = drawMany(random, 200);
    random.seed(GetParam());
    EXPECT_EQ(drawMany(random, 200), firstRun);
}

TEST_P(RandomSeedTest, NeighbouringSeedsGiveDifferentSequences) {
    Random random(GetParam());
    // The largest seed in the list ends in FE, so adding one gives the highest 64-bit value and
    // does not wrap to 0.
    Random neighbour(GetParam() + 1);
    EXPECT_NE(drawMany(random, 50), drawMany(neighbour, 50));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSeedTest, testing::Values(0u, 1u, 42u, 0xFFFFFFFFFFFFFFFEu));

// Fixed outputs: a seed must replay the same numbers with every compiler and standard library, so these
// values may never change.
TEST(RandomTest, KnownSeedGivesKnownNumbers) {
    Random random(2024);
    const std::array<int, 6> expectedRanges = {74, 69, 81, 14, 12, 77};
    for (const int expected : expectedRanges) {
        EXPECT_EQ(random.range(0, 100), expected);
    }
    EXPECT_EQ(random.value(), 0.872216165f);
    EXPECT_EQ(random.fraction(), 0.566819847f);
}

struct RangeCase {
    int min;
    int max;
};

class RandomRangeTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RandomRangeTest, StaysInsideTheHalfOpenRange) {
    const auto [min, max] = GetParam();
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const int drawn = random.range(min, max);
        // A fatal check leaves the test at the first bad draw instead of reporting up to 2000 of
        // them.
        ASSERT_GE(drawn, min);
        ASSERT_LT(drawn, max);
    }
}

// The edges matter most: {0, 1} can only give 0, and INT_MIN to INT_MAX spans 2^32 - 1 values, a
// width that does not fit in an int.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomRangeTest,
                         testing::Values(RangeCase{0, 1}, RangeCase{0, 2}, RangeCase{-5, 5},
                                         RangeCase{-3, -1}, RangeCase{INT_MIN, INT_MAX},
                                         RangeCase{INT_MAX - 1, INT_MAX}, RangeCase{INT_MIN, INT_MIN + 1},
                                         RangeCase{0, 1 << 30}));

TEST(RandomTest, EmptyOrReversedRangeGivesItsMinimum) {
    Random random(3);
    // With max at or below min there is nothing to draw, and min comes back: {5, 4} gives 5. For
    // {INT_MAX, INT_MIN} the difference max - min would overflow an int.
    for (const auto& [min, max] :
         {RangeCase{5, 5}, RangeCase{5, 4}, RangeCase{INT_MAX, INT_MIN}, RangeCase{0, -1}}) {
        EXPECT_EQ(random.range(min, max), min) << min << ".." << max;
    }
}

TEST(RandomTest, RangeHitsEveryValueEvenly) {
    constexpr int kValues = 10;
    constexpr int kDraws = 100000;
    Random random(11);
    std::array<int, kValues> counts{};
    for (int i = 0; i < kDraws; ++i) {
        ++counts[static_cast<std::size_t>(random.range(20, 20 + kValues) - 20)];
    }
    // Each count is binomial with a standard deviation near 95; 600 is more than six of them.
    for (const int count : counts) {
        EXPECT_NEAR(count, kDraws / kValues, 600);
    }
}

TEST(RandomTest, ValueAndFractionStayInTheirIntervalsAndSpreadEvenly) {
    constexpr int kBuckets = 10;
    constexpr int kDraws = 100000;
    Random random(5);
    std::array<int, kBuckets> valueCounts{};
    std::array<int, kBuckets> fractionCounts{};
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.value();
        const float fraction = random.fraction();
        // These checks must come before the counting, because a draw outside its interval would
        // index past the arrays.
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        ASSERT_GE(fraction, 0.0f);
        ASSERT_LT(fraction, 1.0f);
        // A value may be exactly 1, which times 10 would give index 10, one past the end; times
        // 9.999 it falls in bucket 9. A fraction stays below 1, so the plain factor is enough for
        // it.
        ++valueCounts[static_cast<std::size_t>(value * (kBuckets - 1e-3f))];
        ++fractionCounts[static_cast<std::size_t>(fraction * kBuckets)];
    }
    for (int bucket = 0; bucket < kBuckets; ++bucket) {
        EXPECT_NEAR(valueCounts[static_cast<std::size_t>(bucket)], kDraws / kBuckets, 600) << bucket;
        EXPECT_NEAR(fractionCounts[static_cast<std::size_t>(bucket)], kDraws / kBuckets, 600) << bucket;
    }
}

// Seeds whose first draw lands on an end of the interval, found by searching once.
TEST(RandomTest, ValueReachesBothEnds) {
    Random reachesOne(40838795);
    EXPECT_EQ(reachesOne.value(), 1.0f);
    Random reachesZero(56816690);
    EXPECT_EQ(reachesZero.value(), 0.0f);
}

TEST(RandomTest, FractionStopsJustBelowOne) {
    Random highest(3138459);
    const float fraction = highest.fraction();
    EXPECT_LT(fraction, 1.0f);
    // 16777216 is 2^24, and 1 - 2^-24 is the largest float below 1, so the comparison can be
    // exact.
    EXPECT_EQ(fraction, 1.0f - 1.0f / 16777216.0f);
}

}  // namespace
}  // namespace engine
