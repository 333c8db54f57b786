#include "engine/PreferenceStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>
#include <iterator>
#include <random>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

std::string randomBytes(std::size_t count) {
    std::mt19937 bits(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(bits() & 0xFF);
    }
    return bytes;
}

int errorLines(const Log& log) {
    int count = 0;
    for (const auto& line : log.lines()) {
        count += line.level == Log::Level::Error ? 1 : 0;
    }
    return count;
}

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised test names contain '/'; the process id keeps parallel runs apart.
        std::string name =
            "gearwork-prefs-" + std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::temp_directory_path() / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "prefs.db"; }

    fs::path folder_;
    Log log_;
};

TEST_F(PreferenceStoreTest, MissingKeysGiveTheDefaults) {
    PreferenceStore store(file(), log_);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.hasKey("Level"));
    EXPECT_EQ(store.getInt("Level"), 0);
    EXPECT_EQ(store.getInt("Lives", 5), 5);
    EXPECT_EQ(store.getString("Math"), "");
    EXPECT_EQ(store.getString("Math", "never"), "never");
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, IntegersSurviveReopening) {
    const std::vector<std::pair<std::string, int>> values = {
        {"Level", 1},     {"Lives", 0},     {"Stars_7", 3}, {"Min", INT_MIN},
        {"Max", INT_MAX}, {"Negative", -1}, {"", 42}};
    {
        PreferenceStore store(file(), log_);
        for (const auto& [key, value] : values) {
            store.setInt(key, value);
            EXPECT_EQ(store.getInt(key, 12345), value) << key;
        }
    }
    PreferenceStore reopened(file(), log_);
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.getInt(key, 12345), value) << key;
    }
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, TextsSurviveReopeningByteForByte) {
    const std::vector<std::pair<std::string, std::string>> values = {
        {"Math", "2026-12-23 04:14:32"},
        {"Empty", ""},
        {"Digits", "123"},  // stays a text, not a number
        {"Unicode", "Zahnräder ⚙"},
        {"Zero byte", std::string("a\0b", 3)},
        {"'; DROP TABLE preferences; --", "\"); DELETE FROM preferences; --"},
        {"Long", std::string(200000, 'x')},
        {"Invalid UTF-8", "\xff\xfe\x80"}};
    {
        PreferenceStore store(file(), log_);
        for (const auto& [key, value] : values) {
            store.setString(key, value);
        }
    }
    PreferenceStore reopened(file(), log_);
    for (const auto& [key, value] : values) {
        EXPECT_EQ(reopened.getString(key, "default"), value) << key;
    }
    EXPECT_EQ(reopened.getInt("Digits", -7), -7);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, AKeyHoldsOneValueOfOneKind) {
    {
        PreferenceStore store(file(), log_);
        store.setInt("Lives", 4);
        EXPECT_EQ(store.getString("Lives", "none"), "none");
        store.setString("Lives", "four");
        EXPECT_EQ(store.getInt("Lives", -1), -1);
        EXPECT_EQ(store.getString("Lives"), "four");
        store.setInt("Lives", 3);
        store.setInt("Lives", 2);
    }
    PreferenceStore reopened(file(), log_);
    EXPECT_EQ(reopened.getInt("Lives"), 2);
    EXPECT_EQ(reopened.getString("Lives", "none"), "none");
}

TEST_F(PreferenceStoreTest, DeletedKeysStayDeleted) {
    {
        PreferenceStore store(file(), log_);
        store.setInt("Hint", 1);
        store.setString("Math", "2026-01-01 00:00:00");
        store.deleteKey("Hint");
        store.deleteKey("Missing");
        EXPECT_FALSE(store.hasKey("Hint"));
        EXPECT_EQ(store.getInt("Hint", 9), 9);
    }
    PreferenceStore reopened(file(), log_);
    EXPECT_FALSE(reopened.hasKey("Hint"));
    EXPECT_TRUE(reopened.hasKey("Math"));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, AWriteIsOnDiskBeforeTheCallReturns) {
    PreferenceStore writer(file(), log_);
    writer.setInt("Level", 7);
    writer.setString("Math", "2026-12-23 04:14:32");
    // A second connection reads the file itself, not the writer's memory.
    PreferenceStore reader(file(), log_);
    EXPECT_EQ(reader.getInt("Level"), 7);
    EXPECT_EQ(reader.getString("Math"), "2026-12-23 04:14:32");
}

TEST_F(PreferenceStoreTest, AProcessKilledRightAfterAWriteLosesNothing) {
    const fs::path path = file();
    EXPECT_EXIT(
        {
            Log childLog;
            PreferenceStore store(path, childLog);
            store.setInt("Lives", 3);
            store.setString("LifeUpdateTime", "2026-12-23 04:14:32");
            store.setInt("Lives", 2);
            std::raise(SIGKILL);
        },
        testing::KilledBySignal(SIGKILL), "");
    PreferenceStore reopened(path, log_);
    EXPECT_TRUE(reopened.isPersistent());
    EXPECT_EQ(reopened.getInt("Lives"), 2);
    EXPECT_EQ(reopened.getString("LifeUpdateTime"), "2026-12-23 04:14:32");
}

// Other connections see writes made together only once the outermost group is done, and then all of them.
TEST_F(PreferenceStoreTest, WritesMadeTogetherReachTheFileAtTheEndOfTheOutermostGroup) {
    PreferenceStore writer(file(), log_);
    writer.writeTogether([&] {
        writer.setInt("Hint", 1);
        writer.writeTogether([&] { writer.setInt("Sound", 1); });
        EXPECT_FALSE(PreferenceStore(file(), log_).hasKey("Sound"));
        writer.setInt("Music", 0);
        EXPECT_EQ(writer.getInt("Music", 9), 0);
    });
    PreferenceStore reader(file(), log_);
    EXPECT_EQ(reader.getInt("Hint"), 1);
    EXPECT_EQ(reader.getInt("Sound"), 1);
    EXPECT_EQ(reader.getInt("Music", 9), 0);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(PreferenceStoreTest, CreatesMissingParentFolders) {
    const fs::path nested = folder_ / "a" / "b" / "c" / "prefs.db";
    {
        PreferenceStore store(nested, log_);
        EXPECT_TRUE(store.isPersistent());
        store.setInt("Level", 2);
    }
    EXPECT_TRUE(fs::is_regular_file(nested));
    EXPECT_EQ(PreferenceStore(nested, log_).getInt("Level"), 2);
}

TEST_F(PreferenceStoreTest, AnEmptyFileIsANewStore) {
    writeBytes(file(), "");
    PreferenceStore store(file(), log_);
    EXPECT_TRUE(store.isPersistent());
    store.setInt("Level", 3);
    EXPECT_EQ(PreferenceStore(file(), log_).getInt("Level"), 3);
    EXPECT_TRUE(log_.lines().empty());
}

// Each case spoils the place of the file in its own way; the store must report it once, keep the game going
// with values in memory and leave what it found alone.
struct DamageCase {
    const char* name;
    void (*spoil)(const fs::path& file);
};

class PreferenceStoreDamageTest : public PreferenceStoreTest,
                                  public testing::WithParamInterface<DamageCase> {};

std::string snapshot(const fs::path& file) {
    return fs::is_directory(file) ? "<directory>" : readBytes(file);
}

TEST_P(PreferenceStoreDamageTest, RunsInMemoryAndLeavesTheFileAlone) {
    GetParam().spoil(file());
    const std::string before = snapshot(file());
    {
        PreferenceStore store(file(), log_);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(store.getInt("Lives", 5), 5);
        store.setInt("Lives", 4);
        store.setString("Math", "2026-12-23 04:14:32");
        EXPECT_EQ(store.getInt("Lives", 5), 4);
        EXPECT_EQ(store.getString("Math"), "2026-12-23 04:14:32");
        store.deleteKey("Lives");
        EXPECT_FALSE(store.hasKey("Lives"));
    }
    ASSERT_EQ(errorLines(log_), 1);
    const auto& line = log_.lines().front().text;
    EXPECT_NE(line.find(file().string()), std::string::npos) << line;
    EXPECT_EQ(snapshot(file()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, PreferenceStoreDamageTest,
    testing::Values(
        DamageCase{"RandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(4096)); }},
        DamageCase{"FewRandomBytes", [](const fs::path& file) { writeBytes(file, randomBytes(7)); }},
        DamageCase{"DirectoryInItsPlace",
                   [](const fs::path& file) {
                       fs::create_directories(file);
                       writeBytes(file / "inside", "keep me");
                   }},
        DamageCase{"DamagedPages",
                   [](const fs::path& file) {
                       {
                           Log log;
                           PreferenceStore store(file, log);
                           for (int i = 0; i < 200; ++i) {
                               store.setString("key" + std::to_string(i), std::string(100, 'v'));
                           }
                       }
                       // Keep the header, scramble every page after the first.
                       std::string bytes = readBytes(file);
                       const std::string noise = randomBytes(bytes.size());
                       for (std::size_t i = 4096; i < bytes.size(); ++i) {
                           bytes[i] = noise[i];
                       }
                       writeBytes(file, bytes);
                   }}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST_F(PreferenceStoreTest, AFolderThatCannotBeCreatedIsReported) {
    writeBytes(folder_ / "blocker", "x");
    const fs::path inside = folder_ / "blocker" / "prefs.db";
    PreferenceStore store(inside, log_);
    EXPECT_FALSE(store.isPersistent());
    store.setInt("Level", 1);
    EXPECT_EQ(store.getInt("Level"), 1);
    ASSERT_EQ(errorLines(log_), 1);
    EXPECT_NE(log_.lines().front().text.find(inside.string()), std::string::npos);
    EXPECT_EQ(readBytes(folder_ / "blocker"), "x");
}

}  // namespace
}  // namespace engine
