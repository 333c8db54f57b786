/*
 * Checks what a won quiz pays out: a life, and boosters drawn at random and added to the stored
 * stocks. The tests open the reward screen directly, without playing, and call show with a number
 * of correct answers. Seeding the engine's random source first makes the draws repeatable, so a
 * second generator with the same seed can predict them. Results are then compared in the stocks,
 * the preferences and the tiles on the screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "math/MathBoardCompleteUI.h"
#include "math/MathQuizFixture.h"

namespace {

// The draws follow from whole division: correctAnswers / 6 - 1, and not below 0. So 11 gives 1 - 1
// = 0, 12 gives 1, 23 gives 3 - 1 = 2 and 40 gives 6 - 1 = 5.
struct Rewards {
    int correctAnswers;
    int draws;
};

class MathRewards : public MathQuizTest, public ::testing::WithParamInterface<Rewards> {
protected:
    // The tile of a reward kind: the label's parent's parent.
    engine::SceneObject& tile(const char* name) {
        // The screen must be in the world already, as both lookups are dereferenced at once. A
        // hidden tile is found too, which lets the test check that it is inactive.
        return *test.world().find("MathBoardComplete")->findDescendant(name);
    }
    std::string count(const char* name) {
        return tile(name).findDescendant("Count")->getComponent<engine::Label>()->text;
    }
};

TEST_P(MathRewards, OneLifeAndABoosterForEverySixBeyondTheFirstSix) {
    // The two stocks start at different values, so a reward added to the wrong one would show.
    PlayerPrefsManager::setGearHammerCount(1);
    PlayerPrefsManager::setMegaGearCount(2);
    LifeCounter::getInstance()->setLives(5);
    auto screen = openRewards();
    ASSERT_TRUE(screen);

    constexpr std::uint64_t kSeed = 41;
    // Seeded after the screen is open, so that show takes its draws from the very start of the
    // sequence that the second generator repeats.
    test.engine().random().seed(kSeed);
    engine::Random same(kSeed);
    std::array<int, 2> expected{0, 0};  // mega gears, gear hammers
    for (int draw = 0; draw < GetParam().draws; ++draw) {
        // The upper bound is exclusive: range gives 0 or 1, the index of the booster.
        ++expected[static_cast<std::size_t>(same.range(0, 2))];
    }
    for (int& reward : expected) {
        reward = std::min(reward, 2);
    }

    // Cleared so that the number looked for below can only come from show.
    test.log().clear();
    screen->getComponent<MathBoardCompleteUI>()->show(GetParam().correctAnswers);

    EXPECT_EQ(LifeCounter::getInstance()->lives(), 6) << "the won life goes above five";
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), 6);
    EXPECT_TRUE(test.log().contains(std::to_string(GetParam().correctAnswers / 6)));
    EXPECT_EQ(PlayerPrefsManager::megaGearCount(), 2 + expected[0]);
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 1 + expected[1]);
    const std::array<const char*, 2> tiles{"MegaGear", "GearHammer"};
    for (std::size_t kind = 0; kind < 2; ++kind) {
        EXPECT_LE(expected[kind], 2);
        EXPECT_EQ(tile(tiles[kind]).activeSelf(), expected[kind] > 0) << tiles[kind];
        if (expected[kind] > 0) {
            EXPECT_EQ(count(tiles[kind]), std::to_string(expected[kind])) << tiles[kind];
        }
    }
    const int boosters = expected[0] + expected[1];
    if (GetParam().draws == 0) {
        EXPECT_EQ(boosters, 0);
    } else if (GetParam().draws == 1) {
        EXPECT_EQ(boosters, 1);
    } else {
        // Two draws give 2 of one kind or 1 of each. Five draws split as 5 and 0, 4 and 1 or 3 and
        // 2, which the limit cuts to 2, 3 or 4 in all.
        EXPECT_GE(boosters, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(CorrectAnswers, MathRewards,
                         ::testing::Values(Rewards{5, 0}, Rewards{11, 0}, Rewards{12, 1}, Rewards{23, 2},
                                           Rewards{40, 5}));

// A stock is kept within 0 to 999 like lives: a stored count at the largest integer (damage, tampering) is
// read as 999, and a reward on top of it neither wraps nor leaves the range; a negative one reads as none.
TEST_F(MathQuizTest, ABoosterStockStaysWithinItsRange) {
    // Written straight to the preferences, because the setters limit the value, as the last check
    // of this test shows.
    test.engine().prefs().setInt("GearHammer", 2147483647);
    test.engine().prefs().setInt("MegaGear", -5);
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 999);
    EXPECT_EQ(PlayerPrefsManager::megaGearCount(), 0);
    auto screen = test.engine().resources().instantiate("MathBoardComplete");
    ASSERT_TRUE(screen);
    test.engine().random().seed(41);
    screen->getComponent<MathBoardCompleteUI>()->show(40);
    EXPECT_EQ(test.engine().prefs().getInt("GearHammer"), 999);
    // The negative stock counts as 0 before the reward is added, so at most 2 can result.
    EXPECT_GE(test.engine().prefs().getInt("MegaGear"), 0);
    EXPECT_LE(test.engine().prefs().getInt("MegaGear"), 2);
    PlayerPrefsManager::setMegaGearCount(5000);
    EXPECT_EQ(test.engine().prefs().getInt("MegaGear"), 999);
}

// Whatever the draws, a quiz never pays more than two of one booster.
TEST_F(MathQuizTest, LongRunsNeverPayMoreThanTwoOfAKind) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        test.engine().random().seed(seed);
        // The stocks grow from round to round, so each round measures its own difference. Thirty
        // rounds add at most 60 of a kind, too few for the limit of 999 to distort it.
        const int hammers = PlayerPrefsManager::gearHammerCount();
        const int megas = PlayerPrefsManager::megaGearCount();
        auto screen = openRewards();
        screen->getComponent<MathBoardCompleteUI>()->show(40);
        EXPECT_LE(PlayerPrefsManager::gearHammerCount() - hammers, 2);
        EXPECT_LE(PlayerPrefsManager::megaGearCount() - megas, 2);
        EXPECT_GE(
            PlayerPrefsManager::gearHammerCount() - hammers + PlayerPrefsManager::megaGearCount() - megas, 2);
        // Removed so that the next round does not leave two reward screens in the world.
        screen->destroy();
    }
}

TEST_F(MathQuizTest, CompleteScreenHomeLeadsHome) {
    auto screen = openRewards();
    screen->getComponent<MathBoardCompleteUI>()->show(5);
    // Renamed so that a LevelMap found after the tap must come from the scene loaded again.
    test.world().find("LevelMap")->setName("OldLevelMap");
    tapButton("MathBoardComplete", "Home");
    EXPECT_FALSE(test.world().find("MathBoardComplete"));
    EXPECT_TRUE(test.world().find("LevelMap"));
}

}  // namespace
