/*
 * Checks how a casual player chooses among the moves put before it. The tests hand it lists of
 * options directly, with no board behind them, and set its chances of noticing to certain or to
 * zero so that a random choice has a known result. Where the default rules are used, the tests
 * look at frequencies over many tries or at the limits of a range.
 */
#include "bot/CasualPlayer.h"

#include <gtest/gtest.h>

namespace {

using Option = CasualPlayer::Option;

CasualPlayer::Rules seesEverything() {
    CasualPlayer::Rules rules;
    rules.noticeThree = 1;
    rules.noticeMegaGear = 1;
    rules.waitForHint = 0;
    return rules;
}

TEST(CasualPlayer, PlaysTheBiggestGroupItSees) {
    engine::Random random(3);
    CasualPlayer player(seesEverything(), random);
    // The biggest group stands in the middle, so a player that took the first or the last option
    // would fail.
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
    // All three chances must be zero: a group's size and a mega gear can each draw the eye by
    // themselves.
    rules.noticeThree = 0;
    rules.noticePerGear = 0;
    rules.noticeMegaGear = 0;
    CasualPlayer player(rules, random);
    EXPECT_FALSE(player.pick({{0, 1, false, 3}, {5, 5, true, 9}}));
    EXPECT_FALSE(player.pick({}));
    // Searching with care finds what a glance missed.
    auto careful = player.pickCarefully({{0, 1, false, 3}, {5, 5, true, 9}});
    ASSERT_TRUE(careful);
    EXPECT_TRUE(careful->megaGear);
}

TEST(CasualPlayer, BiggerGroupsAreSeenMoreOften) {
    engine::Random random(11);
    CasualPlayer player(CasualPlayer::Rules{}, random);
    int small = 0;
    int big = 0;
    for (int attempt = 0; attempt < 2000; ++attempt) {
        small += player.pick({{0, 1, false, 3}}) ? 1 : 0;
        big += player.pick({{0, 1, false, 6}}) ? 1 : 0;
    }
    EXPECT_GT(big, small * 2);
    EXPECT_GT(small, 0);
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

// Cells count along rows of eight: 7 ends row 0 and 8 starts row 1, so consecutive numbers alone
// don't make neighbours. A cell isn't its own neighbour.
TEST(CasualPlayer, NeighboursShareAnEdge) {
    struct Case {
        int a;
        int b;
        bool neighbours;
    };
    for (const Case& c : {Case{0, 1, true}, Case{0, 8, true}, Case{7, 8, false}, Case{0, 9, false},
                          Case{9, 9, false}, Case{63, 55, true}, Case{0, 2, false}}) {
        EXPECT_EQ(areNeighbours(c.a, c.b), c.neighbours) << c.a << " " << c.b;
    }
}

}  // namespace
