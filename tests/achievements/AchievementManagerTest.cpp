/*
 * Checks how the achievement manager loads, recovers, unlocks and saves achievements, using real
 * files in a data folder. A test that needs a certain save writes Achievement.dat before
 * startManager, because the load happens during that call. It then acts on the manager and
 * compares the list in memory, the decoded file, or both, mostly as ten flags by position. Tests
 * that span several runs pass one TempDir to successive engines. The unlock rules for moves,
 * seconds and star streaks are run as tables of cases around their limits.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "achievements/AchievementManager.h"
#include "achievements/AchievementsFile.h"
#include "app/AchievementCatalogue.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

std::filesystem::path saveFile(TestEngine& test) {
    return test.dataDir() / "Achievement.dat";
}

// Binary mode keeps the bytes exact, so results can be compared with ==. A file that cannot be
// opened gives an empty string, which then shows up as a mismatch.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Replaces the whole content. The stream closes on return, so whatever reads the file next sees
// all the bytes.
void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Keeps only isAchieved, in list order, so that tests can speak of positions and ignore names and
// texts.
std::vector<bool> flags(const Achievements& achievements) {
    std::vector<bool> result;
    for (const auto& achievement : achievements.achievements) {
        result.push_back(achievement.isAchieved);
    }
    return result;
}

// flagsOnly({8, 9}) is eight times false and then twice true. Comparing with it also demands a
// list of exactly ten entries, since vectors of different length are unequal.
std::vector<bool> flagsOnly(std::initializer_list<int> positions) {
    std::vector<bool> result(10, false);
    for (int position : positions) {
        result[static_cast<std::size_t>(position)] = true;
    }
    return result;
}

// Lines that begin with the text: the reasons that follow vary.
int linesStartingWith(TestEngine& test, const std::string& start) {
    int count = 0;
    for (const auto& line : test.log().lines()) {
        // Searching backwards from position 0 can match only at the very start of the line, which
        // makes this a prefix test.
        count += line.text.rfind(start, 0) == 0 ? 1 : 0;
    }
    return count;
}

// Reads the disk and not the manager's memory. If decoding fails, the test fails with the
// decoder's reason, and the default value lets the caller carry on without touching an empty
// optional.
Achievements savedAchievements(TestEngine& test) {
    auto read = AchievementsFile::decode(readBytes(saveFile(test)));
    EXPECT_TRUE(read.achievements.has_value()) << read.error;
    return read.achievements.value_or(Achievements{});
}

// The home scene's manager: created with the catalogue, started on the next frame.
AchievementManager& startManager(TestEngine& test) {
    auto root = test.world().createObject("Home");
    AchievementManager& manager = app::addAchievementManager(*root);
    test.step();
    return manager;
}

TEST(AchievementManagerFirstRun, WritesTheCatalogueAsTheNewFile) {
    TestEngine test;
    // Without this check, a file that was there beforehand could make the later existence check
    // pass.
    ASSERT_FALSE(std::filesystem::exists(saveFile(test)));
    AchievementManager& manager = startManager(test);
    EXPECT_EQ(AchievementManager::getInstance().get(), &manager);
    ASSERT_TRUE(std::filesystem::exists(saveFile(test)));
    EXPECT_EQ(savedAchievements(test), app::achievementCatalogue());
    EXPECT_EQ(manager.achievementData, app::achievementCatalogue());
    EXPECT_EQ(AchievementManager::assetPath("Achievement.dat"), test.dataDir().string() + "/Achievement.dat");
}

// The unlock rules reach position 9, so they need ten entries. An entry achieved from the outset
// could never be reported as newly unlocked.
TEST(AchievementManagerFirstRun, TheCatalogueHasTenOrMoreEntriesNoneAchieved) {
    const Achievements catalogue = app::achievementCatalogue();
    ASSERT_GE(catalogue.achievements.size(), 10u);
    for (const auto& achievement : catalogue.achievements) {
        EXPECT_FALSE(achievement.isAchieved) << achievement.achievementName;
        EXPECT_FALSE(achievement.achievementName.empty());
        EXPECT_FALSE(achievement.description.empty());
    }
}

TEST(AchievementManagerLoad, AnExistingFileReplacesTheCatalogueWhole) {
    TestEngine test;
    // Two entries against the catalogue's ten or more: equality afterwards shows that no catalogue
    // entries were merged in.
    const Achievements stored{{{42, "Stored name", "Stored text", true}, {43, "Other", "Other text", false}}};
    writeBytes(saveFile(test), AchievementsFile::encode(stored));
    AchievementManager& manager = startManager(test);
    EXPECT_EQ(manager.achievementData, stored);
    EXPECT_EQ(linesStartingWith(test, "Achievement.dat cannot"), 0);
}

TEST(AchievementManagerLoad, UnlocksSurviveTheNextRun) {
    // Declared outside the inner block so that the folder outlives the first engine, whose run
    // ends with that block.
    TempDir data;
    {
        TestEngine first(1, data.path());
        // Six moves are within the limit for position 8 but over the five allowed for position 9,
        // so one flag is expected later.
        EXPECT_TRUE(startManager(first).checkForMovesAchievement(6));
    }
    TestEngine second(1, data.path());
    EXPECT_EQ(flags(startManager(second).achievementData), flagsOnly({8}));
}

TEST(AchievementManagerLoad, EachSceneLoadMakesAFreshManagerThatTakesOver) {
    TestEngine test;
    AchievementManager& first = startManager(test);
    first.checkForTimerAchievement(20);
    // The engine stays and only the world is emptied, so the second manager has to get position 6
    // from the file that the first one saved.
    test.world().destroyAll(false);
    AchievementManager& second = startManager(test);
    EXPECT_EQ(AchievementManager::getInstance().get(), &second);
    EXPECT_EQ(flags(second.achievementData), flagsOnly({6}));
}

// One way to spoil a good save. damage gets a copy of the encoded bytes and returns what goes to
// disk; as a plain function pointer it takes only lambdas without captures. name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
struct DamagedFile {
    const char* name;
    std::string (*damage)(std::string bytes);
};

class AchievementManagerDamagedFile : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(AchievementManagerDamagedFile, IsSetAsideBeforeAnythingIsWritten) {
    TestEngine test;
    Achievements earned = app::achievementCatalogue();
    // Makes the save differ from the catalogue. If the damaged bytes were accepted after all,
    // position 2 would come through and the comparison with the catalogue would fail.
    earned.achievements[2].isAchieved = true;
    const std::string damaged = GetParam().damage(AchievementsFile::encode(earned));
    writeBytes(saveFile(test), damaged);

    AchievementManager& manager = startManager(test);
    // Further frames show that the damage is logged once and not again on each frame.
    test.step(3);
    EXPECT_EQ(linesStartingWith(test, "Achievement.dat cannot be read ("), 1);
    EXPECT_EQ(manager.achievementData, app::achievementCatalogue());
    EXPECT_EQ(readBytes(test.dataDir() / "Achievement.dat.damaged"), damaged);

    // The next unlock must produce a readable file while the copy set aside keeps its bytes. Only
    // position 8 is expected: position 2 from the damaged save is not taken over.
    EXPECT_TRUE(manager.checkForMovesAchievement(7));
    EXPECT_EQ(flags(savedAchievements(test)), flagsOnly({8}));
    EXPECT_EQ(readBytes(test.dataDir() / "Achievement.dat.damaged"), damaged);
}

// Flipping one bit guarantees that the byte changes while the length stays the same. The index
// must be below the size of the string.
std::string flipAt(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementManagerDamagedFile,
    ::testing::Values(DamagedFile{"Empty", [](std::string) { return std::string(); }},
                      DamagedFile{"Truncated", [](std::string b) { return b.substr(0, b.size() / 2); }},
                      DamagedFile{"FlippedPayloadByte",
                                  [](std::string b) { return flipAt(b, b.size() - 3); }},
                      DamagedFile{"WrongMagic", [](std::string b) { return flipAt(b, 0); }},
                      DamagedFile{"HugeLength",
                                  [](std::string b) {
                                      // Four bytes make way for four others, so the file keeps its
                                      // size and only offsets 10 to 13 change. None of them is
                                      // zero, which would end the literal early.
                                      b.replace(10, 4, "\xFF\xFF\xFF\x7F");
                                      return b;
                                  }},
                      DamagedFile{"NotASave", [](std::string) { return std::string("level 3: 3 stars\n"); }}),
    [](const auto& c) { return std::string(c.param.name); });

// Sets 2 and then 8, so the file holds both and its previous generation holds only 2.
bool saveTwiceInAnEarlierRun(const TempDir& data) {
    TestEngine first(1, data.path());
    AchievementManager& manager = startManager(first);
    // The second save is tried only if the first reported a new unlock, so true means that both
    // were made, in this order.
    return manager.setAchievement(2) && manager.setAchievement(8);
}

// Two saves, then one damaged byte in the file: the generation before the last save comes back.
TEST(AchievementManagerGenerations, ADamagedFileFallsBackToThePreviousGeneration) {
    TempDir data;
    ASSERT_TRUE(saveTwiceInAnEarlierRun(data));
    const auto file = data.path() / "Achievement.dat";
    const std::string damaged = flipAt(readBytes(file), readBytes(file).size() - 3);
    writeBytes(file, damaged);

    TestEngine second(1, data.path());
    AchievementManager& manager = startManager(second);
    EXPECT_EQ(flags(manager.achievementData), flagsOnly({2}));
    EXPECT_EQ(linesStartingWith(second, "Achievement.dat cannot be read ("), 1);
    EXPECT_EQ(readBytes(data.path() / "Achievement.dat.damaged"), damaged);
    // The next save builds on the recovered list: 9 joins 2, while 8, known only to the damaged
    // file, stays lost.
    EXPECT_TRUE(manager.setAchievement(9));
    EXPECT_EQ(flags(savedAchievements(second)), flagsOnly({2, 9}));
}

// A run that set the damaged file aside and was killed before it saved leaves no file at all, only the
// previous generation: the next start must take that, not the catalogue of a first run.
TEST(AchievementManagerGenerations, AStartWithOnlyThePreviousGenerationLeftReadsIt) {
    TempDir data;
    ASSERT_TRUE(saveTwiceInAnEarlierRun(data));
    const auto file = data.path() / "Achievement.dat";
    std::filesystem::rename(file, data.path() / "Achievement.dat.damaged");

    TestEngine second(1, data.path());
    AchievementManager& manager = startManager(second);
    EXPECT_EQ(flags(manager.achievementData), flagsOnly({2}));
    // Loading the older generation into memory is not enough; the start must also have written it
    // back as Achievement.dat.
    EXPECT_EQ(flags(savedAchievements(second)), flagsOnly({2}));
}

TEST(AchievementManagerGenerations, EachSaveKeepsTheOneBeforeIt) {
    TestEngine test;
    AchievementManager& manager = startManager(test);
    ASSERT_TRUE(manager.setAchievement(1));
    ASSERT_TRUE(manager.setAchievement(4));
    // The second save moves the state before it to this name. The file therefore holds 1 and 4,
    // and the previous generation holds 1 alone.
    auto previous = AchievementsFile::decode(readBytes(test.dataDir() / "Achievement.dat.previous"));
    ASSERT_TRUE(previous.achievements) << previous.error;
    EXPECT_EQ(flags(*previous.achievements), flagsOnly({1}));
    EXPECT_EQ(flags(savedAchievements(test)), flagsOnly({1, 4}));
}

// Damage that comes back start after start keeps every damaged generation, each under a name of its own.
TEST(AchievementManagerGenerations, EveryDamagedGenerationIsKept) {
    TempDir data;
    // Each pass is a run of its own: the damage is written first, then the engine starts, and it
    // is gone before the next pass writes.
    for (const char* damaged : {"first damage", "second damage", "third damage"}) {
        writeBytes(data.path() / "Achievement.dat", damaged);
        TestEngine test(1, data.path());
        startManager(test);
    }
    // The first copy gets the plain name and later ones a number from 2 up, so no earlier copy is
    // overwritten.
    EXPECT_EQ(readBytes(data.path() / "Achievement.dat.damaged"), "first damage");
    EXPECT_EQ(readBytes(data.path() / "Achievement.dat.damaged-2"), "second damage");
    EXPECT_EQ(readBytes(data.path() / "Achievement.dat.damaged-3"), "third damage");
}

// A folder where the save file belongs: every save fails, and the player is told once, on screen.
TEST(AchievementManagerGenerations, AFolderInThePlaceOfTheFileIsToldAndLeftAlone) {
    TestEngine test;
    // The inner folder serves as a witness: if the manager moved or removed what stands in the
    // file's place, it would no longer be found there.
    std::filesystem::create_directories(saveFile(test) / "inside");
    AchievementManager& manager = startManager(test);
    // The unlock counts in memory even though the save fails, so the answer is still true.
    EXPECT_TRUE(manager.setAchievement(3));
    EXPECT_TRUE(std::filesystem::is_directory(saveFile(test) / "inside"));
    EXPECT_TRUE(test.engine().storage().lastWriteFailed());
    EXPECT_EQ(test.engine().storage().takeNoticeForPlayer(),
              "The save file Achievement.dat cannot be written: a folder stands in its place. The game goes "
              "on, but what it holds is not kept.");
    EXPECT_TRUE(manager.setAchievement(4));
    // Taking the notice cleared it, and this second failed save must not fill it again.
    EXPECT_EQ(test.engine().storage().takeNoticeForPlayer(), "") << "told once";
}

// A rename that always fails: the damaged file cannot be set aside.
class NoRenames : public engine::StorageCalls {
public:
    // Fails the way the system call does, with -1 and a reason in errno. The other calls are
    // inherited and work as usual.
    int rename(const std::string&, const std::string&) override {
        errno = EACCES;
        return -1;
    }
};

TEST(AchievementManagerGenerations, AFileThatCannotBeSetAsideIsNeverOverwritten) {
    TestEngine test;
    const std::string damaged = "not a save";
    writeBytes(saveFile(test), damaged);
    // Must be in place before the manager starts, because the damaged file would be moved aside
    // during the load.
    test.engine().storage().useCalls(std::make_shared<NoRenames>());
    AchievementManager& manager = startManager(test);
    EXPECT_TRUE(manager.setAchievement(3));
    // Keeping the only copy of the damaged bytes takes precedence over saving the new unlock,
    // which lives on in memory only.
    EXPECT_EQ(readBytes(saveFile(test)), damaged);
    EXPECT_EQ(linesStartingWith(test, "Achievement.dat is not saved"), 1);
    test.engine().storage().useCalls(std::make_shared<engine::StorageCalls>());
}

TEST(AchievementManagerGenerations, AFileOverTheSizeLimitIsRefusedUnreadAndKept) {
    TestEngine test;
    writeBytes(saveFile(test), "");
    // Growing an empty file puts it one byte over the limit without building that much content in
    // memory.
    std::filesystem::resize_file(saveFile(test), AchievementsFile::kMaxFileSize + 1);
    AchievementManager& manager = startManager(test);
    EXPECT_EQ(manager.achievementData, app::achievementCatalogue());
    EXPECT_EQ(linesStartingWith(test, "Storage: cannot read"), 1);
    EXPECT_EQ(std::filesystem::file_size(test.dataDir() / "Achievement.dat.damaged"),
              AchievementsFile::kMaxFileSize + 1);
}

// The order of the members matters: manager is started in the world of test, so test must be
// constructed first. GoogleTest builds a new fixture for each test, so each case begins with
// nothing unlocked.
class AchievementManagerRules : public ::testing::Test {
protected:
    TestEngine test;
    AchievementManager& manager = startManager(test);
};

// One row for the moves and timer suites: value is the moves or seconds used, unlocks the expected
// answer, and flags the expected state of all ten positions.
struct Taken {
    int value;
    bool unlocks;
    std::vector<bool> flags;
};

class AchievementManagerMoves : public AchievementManagerRules,
                                public ::testing::WithParamInterface<Taken> {};

// Memory and file must agree. Where nothing unlocks, the file is still there to be read, because
// the first start wrote the catalogue.
TEST_P(AchievementManagerMoves, UnlocksByMovesUsed) {
    EXPECT_EQ(manager.checkForMovesAchievement(GetParam().value), GetParam().unlocks);
    EXPECT_EQ(flags(manager.achievementData), GetParam().flags);
    EXPECT_EQ(flags(savedAchievements(test)), GetParam().flags);
}

// Up to 7 moves unlock position 8, and up to 5 unlock position 9 as well. The pairs 5 and 6, 7 and
// 8 stand on either side of those limits.
INSTANTIATE_TEST_SUITE_P(Cases, AchievementManagerMoves,
                         ::testing::Values(Taken{1, true, flagsOnly({8, 9})},
                                           Taken{5, true, flagsOnly({8, 9})}, Taken{6, true, flagsOnly({8})},
                                           Taken{7, true, flagsOnly({8})}, Taken{8, false, flagsOnly({})},
                                           Taken{40, false, flagsOnly({})}));

class AchievementManagerTimer : public AchievementManagerRules,
                                public ::testing::WithParamInterface<Taken> {};

TEST_P(AchievementManagerTimer, UnlocksBySecondsUsed) {
    EXPECT_EQ(manager.checkForTimerAchievement(GetParam().value), GetParam().unlocks);
    EXPECT_EQ(flags(manager.achievementData), GetParam().flags);
    EXPECT_EQ(flags(savedAchievements(test)), GetParam().flags);
}

// Up to 30 seconds unlock position 6, and up to 15 unlock position 7 too; 15 and 16, 30 and 31
// test both edges.
INSTANTIATE_TEST_SUITE_P(Cases, AchievementManagerTimer,
                         ::testing::Values(Taken{15, true, flagsOnly({6, 7})},
                                           Taken{3, true, flagsOnly({6, 7})}, Taken{16, true, flagsOnly({6})},
                                           Taken{30, true, flagsOnly({6})}, Taken{31, false, flagsOnly({})}));

// Seven moves set position 8. Five moves add 9 and still answer true although 8 was already set.
// Four moves find both set and answer false.
TEST_F(AchievementManagerRules, ASecondQuickWinUnlocksOnlyWhatIsNew) {
    EXPECT_TRUE(manager.checkForMovesAchievement(7));
    EXPECT_TRUE(manager.checkForMovesAchievement(5));
    EXPECT_FALSE(manager.checkForMovesAchievement(4));
    EXPECT_EQ(flags(manager.achievementData), flagsOnly({8, 9}));
}

TEST_F(AchievementManagerRules, UnlockingAnAchievedPositionWritesNothing) {
    ASSERT_TRUE(manager.setAchievement(3));
    // A file put there behind the manager's back shows whether it writes again.
    const std::string marker = AchievementsFile::encode(Achievements{});
    // The marker holds an empty list, unlike the manager's own, so another save would change these
    // bytes.
    writeBytes(saveFile(test), marker);
    EXPECT_FALSE(manager.setAchievement(3));
    EXPECT_EQ(readBytes(saveFile(test)), marker);
}

TEST_F(AchievementManagerRules, APositionOutsideTheListIsRefusedAndLogged) {
    for (int position : {-1, 10, 1000}) {
        EXPECT_FALSE(manager.setAchievement(position));
        // The space after the number keeps the search for position 10 from also counting the line
        // for position 1000.
        EXPECT_EQ(linesStartingWith(test, "no achievement at position " + std::to_string(position) + " "), 1);
    }
    EXPECT_EQ(flags(manager.achievementData), flagsOnly({}));
}

TEST_F(AchievementManagerRules, ASaveWithFewerEntriesDoesNotBreakTheChecks) {
    // Leaves positions 0 to 2, while the two checks aim at 6 to 9. One move and one second meet
    // every limit, so a false answer can come only from the missing entries.
    manager.achievementData.achievements.resize(3);
    EXPECT_FALSE(manager.checkForMovesAchievement(1));
    EXPECT_FALSE(manager.checkForTimerAchievement(1));
}

// value is what maxConsective3StarLevels should return, which is one more than the length of the
// longest run and not the length itself.
struct Streak {
    std::vector<int> threeStarLevels;
    int value;
    std::vector<bool> flags;
};

class AchievementManagerStreak : public AchievementManagerRules,
                                 public ::testing::WithParamInterface<Streak> {};

// The last check asks again with the same stars: everything due is set by then, so nothing new is
// reported.
TEST_P(AchievementManagerStreak, UnlocksByTheStreakValue) {
    for (int level : GetParam().threeStarLevels) {
        PlayerPrefsManager::setLevelStars(level, 3);
    }
    EXPECT_EQ(manager.maxConsective3StarLevels(), GetParam().value);
    const bool anyUnlocked = GetParam().flags != flagsOnly({});
    EXPECT_EQ(manager.checkForStarsAchievements(), anyUnlocked);
    EXPECT_EQ(flags(manager.achievementData), GetParam().flags);
    EXPECT_FALSE(manager.checkForStarsAchievements());
}

// Both ends are included, so levels(1, 3) is 1, 2, 3. A from above to gives an empty list.
std::vector<int> levels(int from, int to) {
    std::vector<int> result;
    for (int level = from; level <= to; ++level) {
        result.push_back(level);
    }
    return result;
}

// The value starts at 1 and gains one for each level of the run: no stars give 1, levels 1 to 4
// give 5. Position 0 needs 5 and position 1 needs 10, so the cases with 4 and 9 lie just below
// those limits. At 25, positions 0 to 4 are all set.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementManagerStreak,
    ::testing::Values(Streak{{}, 1, flagsOnly({})}, Streak{levels(1, 3), 4, flagsOnly({})},
                      Streak{levels(1, 4), 5, flagsOnly({0})}, Streak{levels(1, 8), 9, flagsOnly({0})},
                      Streak{levels(1, 9), 10, flagsOnly({0, 1})},
                      Streak{levels(1, 24), 25, flagsOnly({0, 1, 2, 3, 4})},
                      // Level 30 is not read, so all thirty give the same as the first 29.
                      Streak{levels(1, 30), 30, flagsOnly({0, 1, 2, 3, 4})},
                      // A gap splits the run; the longer part counts.
                      Streak{[] {
                                 // Level 4 is left out. The run from 5 to 14 is ten levels long
                                 // and gives 11, while levels 1 to 3 alone would give 4.
                                 auto l = levels(1, 3);
                                 auto more = levels(5, 14);
                                 l.insert(l.end(), more.begin(), more.end());
                                 return l;
                             }(),
                             11, flagsOnly({0, 1})}));

TEST_F(AchievementManagerRules, TwoStarLevelsBreakTheRun) {
    for (int level : levels(1, 9)) {
        // Two stars on level 5 leave the runs 1 to 4 and 6 to 9, four levels each, hence 5. If
        // level 5 counted, nine levels in a row would give 10.
        PlayerPrefsManager::setLevelStars(level, level == 5 ? 2 : 3);
    }
    EXPECT_EQ(manager.maxConsective3StarLevels(), 5);
}

}  // namespace
