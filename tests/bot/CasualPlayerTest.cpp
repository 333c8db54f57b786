/*
 * Checks how a casual player picks a move from the options it is offered. Each option names two
 * cells, whether it is a mega gear tap, and how many gears it removes. A glance notices options by
 * chance, depending on group size, distance and looking time, and the biggest one noticed is
 * played. Tests with chances of 0 or 1 are exact, while the others compare counts over many tries
 * from a fixed seed.
 */
#include "bot/CasualPlayer.h"

#include <gtest/gtest.h>

namespace {

using Option = CasualPlayer::Option;

// A chance of 1 for the smallest group leaves nothing to luck, and a nearness of 1 takes away the
// loss over distance.
CasualPlayer::Rules seesEverything() {
    CasualPlayer::Rules rules;
    rules.noticeThree = 1;
    rules.noticeMegaGear = 1;
    rules.nearness = 1;
    return rules;
}

TEST(CasualPlayer, PlaysTheBiggestGroupItSees) {
    engine::Random random(3);
    CasualPlayer player(seesEverything(), random);
    // The biggest group stands in the middle, so picking the first or the last option would fail.
    const std::vector<Option> options{{0, 1, false, 3}, {8, 9, false, 5}, {16, 17, false, 4}};
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto move = player.pick(options);
        ASSERT_TRUE(move);
        EXPECT_EQ(move->cellA, 8);
    }
}

TEST(CasualPlayer, WaitsForTheHintWhenNothingCatchesTheEye) {
    engine::Random random(3);
    auto rules = seesEverything();
    rules.noticeThree = 0;
    rules.noticePerGear = 0;
    rules.noticeMegaGear = 0;
    CasualPlayer player(rules, random);
    EXPECT_FALSE(player.pick({{0, 1, false, 3}, {5, 5, true, 9}}));
    // No options at all gives no move, just as options that go unnoticed do.
    EXPECT_FALSE(player.pick({}));
    // Searching with care finds what a glance missed.
    auto careful = player.pickCarefully({{0, 1, false, 3}, {5, 5, true, 9}});
    // The careful search ignores the zero chances and takes the tap, which removes 9 gears against
    // 3.
    ASSERT_TRUE(careful);
    EXPECT_TRUE(careful->megaGear);
}

TEST(CasualPlayer, BiggerGroupsAndNearerGearsAreSeenMoreOften) {
    engine::Random random(11);
    CasualPlayer player(CasualPlayer::Rules{}, random);
    int small = 0;
    int big = 0;
    int far = 0;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        player.thinkingSeconds();
        small += player.pick({{0, 1, false, 3}}) ? 1 : 0;
        big += player.pick({{0, 1, false, 6}}) ? 1 : 0;
        far += player.pick({{0, 7, false, 3}}) ? 1 : 0;
    }
    // Half as many again is required: with 400 small groups seen, more than 600 big ones.
    EXPECT_GT(big, small + small / 2);
    EXPECT_GT(small, far * 3);
    EXPECT_GT(far, 0) << "a far swap is seen now and then";
}

TEST(CasualPlayer, ALongerLookSeesMore) {
    engine::Random random(1);
    const CasualPlayer player(CasualPlayer::Rules{}, random);
    const CasualPlayer::Option three{0, 1, false, 3};
    const CasualPlayer::Option farThree{0, 18, false, 3};  // two rows and two columns apart
    const float look = CasualPlayer::Rules{}.lookSeconds;
    EXPECT_FLOAT_EQ(player.noticeChance(three, look), CasualPlayer::Rules{}.noticeThree);
    EXPECT_FLOAT_EQ(player.noticeChance(farThree, look),
                    CasualPlayer::Rules{}.noticeThree * CasualPlayer::Rules{}.nearness);
    EXPECT_GT(player.noticeChance(three, 4 * look), player.noticeChance(three, look));
    EXPECT_LT(player.noticeChance(three, 4 * look), 1.0f);
    EXPECT_EQ(player.noticeChance(three, 0), 0.0f);
    // The chance is capped at exactly 1, even for a short look.
    EXPECT_EQ(player.noticeChance({0, 1, false, 30}, 0.5f), 1.0f) << "a huge group is seen at once";
}

TEST(CasualPlayer, ThinksWithinItsRange) {
    engine::Random random(5);
    CasualPlayer player(CasualPlayer::Rules{}, random);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const float seconds = player.thinkingSeconds();
        EXPECT_GE(seconds, player.rules().thinkSecondsMin);
        EXPECT_LE(seconds, player.rules().thinkSecondsMax);
    }
}

TEST(CasualPlayer, NeighboursShareAnEdgeAndDistanceCountsRowsOrColumns) {
    struct Case {
        int a;
        int b;
        bool neighbours;
        int distance;
    };
    // Rows have eight cells: 7 and 8 follow each other but lie at opposite ends of two rows, 7
    // apart. Cells 0 and 9 touch only at a corner, so their distance is 1 though they are no
    // neighbours.
    for (const Case& c : {Case{0, 1, true, 1}, Case{0, 8, true, 1}, Case{7, 8, false, 7},
                          Case{0, 9, false, 1}, Case{9, 9, false, 0}, Case{63, 55, true, 1},
                          Case{0, 2, false, 2}, Case{0, 63, false, 7}, Case{3, 59, false, 7}}) {
        EXPECT_EQ(areNeighbours(c.a, c.b), c.neighbours) << c.a << " " << c.b;
        EXPECT_EQ(cellDistance(c.a, c.b), c.distance) << c.a << " " << c.b;
    }
}

}  // namespace
