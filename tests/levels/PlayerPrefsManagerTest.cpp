/*
 * Checks what PlayerPrefsManager keeps in the preference store: the defaults it writes, the keys
 * behind its static getters and setters, and whether the math game may open. Missing defaults are
 * written as the component is added, so a test that wants a stored value found must set it first.
 * The "Math" key holds the last start as text, which is compared with the engine's clock, and the
 * tests move that clock by hand. A time that cannot be read or lies too far ahead leaves the game
 * open and is logged.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

void addProgressStore(TestEngine& test) {
    test.world().createObject("PlayerPrefsManager")->addComponent<PlayerPrefsManager>();
}

// The fallback of -1 differs from the defaults, so a missing key cannot pass for a stored 0.
TEST(PlayerPrefsManagerDefaults, FirstRunWritesEveryDefault) {
    TestEngine test;
    addProgressStore(test);
    auto& prefs = test.engine().prefs();
    EXPECT_EQ(prefs.getInt("Level", -1), 1);
    EXPECT_EQ(prefs.getInt("Control", -1), 1);
    EXPECT_EQ(prefs.getInt("GearHammer", -1), 0);
    EXPECT_EQ(prefs.getInt("MegaGear", -1), 0);
    EXPECT_EQ(prefs.getInt("Hint", -1), 1);
    EXPECT_EQ(prefs.getInt("Sound", -1), 1);
    EXPECT_EQ(prefs.getInt("Music", -1), 1);
    // One day before the clock, which makes the game playable at once.
    EXPECT_EQ(prefs.getString("Math"), "2026-05-31 12:00:00");
    EXPECT_TRUE(PlayerPrefsManager::canPlayMathBoard());
    EXPECT_EQ(PlayerPrefsManager::control(), Control::DRAG);
    // Keys of other parts of the game are not the store's to default.
    EXPECT_FALSE(prefs.hasKey("Lives"));
    EXPECT_FALSE(prefs.hasKey("Stars_1"));
}

// The numbers set in the first run differ from their defaults, so a default written again would
// show.
TEST(PlayerPrefsManagerDefaults, SecondRunLeavesStoredValuesAlone) {
    TempDir data;
    {
        TestEngine first(1, data.path());
        addProgressStore(first);
        PlayerPrefsManager::setLevel(7);
        PlayerPrefsManager::setControl(Control::TOUCH);
        PlayerPrefsManager::setGearHammerCount(3);
        PlayerPrefsManager::setMegaGearCount(2);
        PlayerPrefsManager::setHint(0);
        PlayerPrefsManager::setSound(0);
        PlayerPrefsManager::setMusic(0);
        PlayerPrefsManager::setMathTime();
    }
    TestEngine second(1, data.path());
    // Three hours are too short for the game to open again. A default written now would read
    // "2026-05-31 15:00:00" and open it.
    second.clock().advance(engine::TimeSpan::fromHours(3));
    addProgressStore(second);
    EXPECT_EQ(PlayerPrefsManager::level(), 7);
    EXPECT_EQ(PlayerPrefsManager::control(), Control::TOUCH);
    EXPECT_EQ(PlayerPrefsManager::gearHammerCount(), 3);
    EXPECT_EQ(PlayerPrefsManager::megaGearCount(), 2);
    EXPECT_EQ(PlayerPrefsManager::hint(), 0);
    EXPECT_EQ(PlayerPrefsManager::sound(), 0);
    EXPECT_EQ(PlayerPrefsManager::music(), 0);
    EXPECT_EQ(second.engine().prefs().getString("Math"), "2026-06-01 12:00:00");
    EXPECT_FALSE(PlayerPrefsManager::canPlayMathBoard());
}

// A group of defaults is recognised by its first key alone.
struct PartialGroup {
    const char* present;
    const char* keptMissing;
};

class PlayerPrefsManagerGroups : public ::testing::TestWithParam<PartialGroup> {};

// The value is in the store before the component looks, so the group counts as written. A key
// added later to a group therefore stays missing in stores that already hold the first key.
TEST_P(PlayerPrefsManagerGroups, FirstKeyPresentKeepsTheRestMissing) {
    TestEngine test;
    test.engine().prefs().setInt(GetParam().present, 4);
    addProgressStore(test);
    EXPECT_EQ(test.engine().prefs().getInt(GetParam().present), 4);
    EXPECT_FALSE(test.engine().prefs().hasKey(GetParam().keptMissing));
}

INSTANTIATE_TEST_SUITE_P(Groups, PlayerPrefsManagerGroups,
                         ::testing::Values(PartialGroup{"GearHammer", "MegaGear"},
                                           PartialGroup{"Hint", "Sound"}, PartialGroup{"Hint", "Music"}));

TEST(PlayerPrefsManagerKeys, PropertiesWriteTheirKeys) {
    TestEngine test;
    addProgressStore(test);
    auto& prefs = test.engine().prefs();
    PlayerPrefsManager::setLevel(12);
    PlayerPrefsManager::setControl(Control::TOUCH);
    PlayerPrefsManager::setGearHammerCount(5);
    PlayerPrefsManager::setMegaGearCount(6);
    PlayerPrefsManager::setHint(0);
    PlayerPrefsManager::setSound(0);
    PlayerPrefsManager::setMusic(0);
    EXPECT_EQ(prefs.getInt("Level"), 12);
    // TOUCH is stored as 0 and DRAG as 1; changing these numbers would switch the control in
    // existing stores.
    EXPECT_EQ(prefs.getInt("Control", -1), 0);
    EXPECT_EQ(prefs.getInt("GearHammer"), 5);
    EXPECT_EQ(prefs.getInt("MegaGear"), 6);
    EXPECT_EQ(prefs.getInt("Hint", -1), 0);
    EXPECT_EQ(prefs.getInt("Sound", -1), 0);
    EXPECT_EQ(prefs.getInt("Music", -1), 0);
}

TEST(PlayerPrefsManagerKeys, LevelStarsAndHighScoreKeys) {
    TestEngine test;
    addProgressStore(test);
    EXPECT_EQ(PlayerPrefsManager::getLevelStars(4), 0);
    PlayerPrefsManager::setLevelStars(7, 3);
    EXPECT_EQ(test.engine().prefs().getInt("Stars_7"), 3);
    EXPECT_EQ(PlayerPrefsManager::getLevelStars(7), 3);
    // These texts are keys in the store, so a changed spelling would lose the scores already saved
    // under them.
    EXPECT_EQ(PlayerPrefsManager::highScoreKey(LevelMode::OBJECTIVE_MODE, 12), "objectiveMode_12");
    EXPECT_EQ(PlayerPrefsManager::highScoreKey(LevelMode::TARGET_MODE, 3), "targetMode_3");
}

// Whether the math game opens, some time after it was last started.
struct MathWait {
    double hoursLater;
    bool playable;
};

class PlayerPrefsManagerMath : public ::testing::TestWithParam<MathWait> {};

TEST_P(PlayerPrefsManagerMath, OpensADayAfterTheLastStart) {
    TestEngine test;
    addProgressStore(test);
    PlayerPrefsManager::setMathTime();
    test.clock().advance(engine::TimeSpan::fromHours(GetParam().hoursLater));
    EXPECT_EQ(PlayerPrefsManager::canPlayMathBoard(), GetParam().playable);
}

// The limit is inclusive: 24 hours open the game, one minute less does not. At -48 the stored
// start lies exactly two days ahead, which still counts as a valid start.
INSTANTIATE_TEST_SUITE_P(Waits, PlayerPrefsManagerMath,
                         ::testing::Values(MathWait{0, false}, MathWait{23 + 59.0 / 60, false},
                                           MathWait{24, true}, MathWait{72, true},
                                           // The clock set back, or a flight west: the stored start lies
                                           // ahead, and the game stays closed until a day after it.
                                           MathWait{-1, false}, MathWait{-30, false}, MathWait{-48, false}));

// A start written by a clock years ahead would keep the game closed for years; more than two days ahead, it
// is taken as unreadable.
class PlayerPrefsManagerFarFutureMath : public ::testing::TestWithParam<double> {};

// The start is written under a clock moved ahead, then the clock is set back to the default time,
// which leaves the stored start in the future.
TEST_P(PlayerPrefsManagerFarFutureMath, IsLoggedAndLeavesTheGameOpen) {
    TestEngine test;
    addProgressStore(test);
    test.clock().advance(engine::TimeSpan::fromDays(GetParam()));
    PlayerPrefsManager::setMathTime();
    const std::string stamp = test.engine().prefs().getString("Math");
    test.clock().set(TestEngine::defaultNow());
    EXPECT_TRUE(PlayerPrefsManager::canPlayMathBoard());
    // Asking whether the game may open does not repair the store; the far start stays until
    // setMathTime replaces it.
    EXPECT_EQ(test.engine().prefs().getString("Math"), stamp);
    EXPECT_TRUE(test.log().contains("Math time lies ahead of the clock by more than two days: \"" + stamp +
                                    "\"; the math game is open"));
    // Started again, the quiz is closed for the ordinary day.
    PlayerPrefsManager::setMathTime();
    EXPECT_FALSE(PlayerPrefsManager::canPlayMathBoard());
}

// 2.01 days is 14.4 minutes past the limit of 48 hours. 2900000 days reach a year near 9966, which
// still has four digits.
INSTANTIATE_TEST_SUITE_P(Leads, PlayerPrefsManagerFarFutureMath, ::testing::Values(2.01, 30, 36525, 2900000));

// 12:00:00.75 is stored as 12:00:00, cut and not rounded, and reads back as that whole second.
TEST(PlayerPrefsManagerMath, StartTimeDropsTheFractionOfASecond) {
    TestEngine test;
    addProgressStore(test);
    test.clock().advance(engine::TimeSpan::fromMicroseconds(750000));
    PlayerPrefsManager::setMathTime();
    EXPECT_EQ(test.engine().prefs().getString("Math"), "2026-06-01 12:00:00");
    EXPECT_EQ(PlayerPrefsManager::readDateTime("Math"), engine::DateTime::fromCivil(2026, 6, 1, 12, 0, 0));
}

class PlayerPrefsManagerUnreadableMath : public ::testing::TestWithParam<const char*> {};

TEST_P(PlayerPrefsManagerUnreadableMath, IsLoggedAndLeavesTheGameOpen) {
    TestEngine test;
    test.engine().prefs().setString("Math", GetParam());
    addProgressStore(test);
    EXPECT_EQ(test.engine().prefs().getString("Math"), GetParam());  // a stored text is never defaulted over
    EXPECT_TRUE(PlayerPrefsManager::canPlayMathBoard());
    EXPECT_TRUE(test.log().contains("Math time could not be read: \"" + std::string(GetParam()) +
                                    "\"; the math game is open"));
}

// Besides other formats, these hold 30 February, an hour of 24, text after a valid time, a leading
// minus and a year too large for a 64-bit integer. Reading must refuse the whole text and not take
// the valid part.
INSTANTIATE_TEST_SUITE_P(Texts, PlayerPrefsManagerUnreadableMath,
                         ::testing::Values("", "yesterday", "01/06/2026 12:00:00", "6/1/2026 12:00:00 PM",
                                           "2026-06-01T12:00:00", "2026-02-30 12:00:00",
                                           "2026-06-01 24:00:00", "2026-06-01", "2026-06-01 12:00:00 extra",
                                           "-2026-06-01 12:00:00", "99999999999999999999-01-01 00:00:00"));

// The digits look like a date, but the key holds an int, not text, so the time counts as
// unreadable.
TEST(PlayerPrefsManagerMath, MathKeyHoldingANumberIsUnreadable) {
    TestEngine test;
    test.engine().prefs().setInt("Math", 20260601);
    addProgressStore(test);
    EXPECT_TRUE(PlayerPrefsManager::canPlayMathBoard());
}

TEST(PlayerPrefsManagerInstance, LaterSceneCopyRemovesItself) {
    TestEngine test;
    test.engine().scenes().add(0, "Home", [](engine::World& world) {
        world.createObject("PlayerPrefsManager")->addComponent<PlayerPrefsManager>();
    });
    test.engine().scenes().loadNow(0);
    const auto first = PlayerPrefsManager::getInstance();
    ASSERT_TRUE(first);
    // Not the default of 1, so the check at the end fails if the later copy writes defaults over
    // it.
    PlayerPrefsManager::setLevel(9);

    test.engine().scenes().loadNow(0);
    // The copy needs this frame to be gone before the components are counted.
    test.step();
    EXPECT_EQ(PlayerPrefsManager::getInstance(), first);
    EXPECT_EQ(test.world().findComponents<PlayerPrefsManager>().size(), 1u);
    EXPECT_EQ(PlayerPrefsManager::level(), 9);
}

}  // namespace
