// The player learns what became of their saved progress: a damaged save set aside, another program's file
// refused, a save the disk refused. A small strip on whatever screen is up says so once, and the game goes
// on.
#include "app/SavingNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "app/HomeScene.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "support/FileBytes.h"
#include "support/TestEngine.h"

using testing_support::readBytes;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::writeBytes;

namespace {

namespace fs = std::filesystem;

void sqlite(const fs::path& file, const char* sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(database);
}

// The game binary for 30 headless frames on the folder: its exit status and what it said on standard error.
std::pair<int, std::string> runHeadless(const fs::path& folder) {
    const std::string command = std::string(GEARWORK_BINARY) + " --headless --frames 30 --data-dir " +
                                folder.string() + " 2>&1 >/dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {-1, "cannot start the game"};
    }
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The game as it starts: the home scene with the notice over it.
app::SavingNotice& startGame(TestEngine& test) {
    app::registerHomeScene(test.engine());
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    return app::SavingNotice::addTo(test.engine());
}

TEST(SavingNotice, ADamagedSaveIsShownOnceOverTheHomeScreen) {
    TempDir data;
    writeBytes(data.path() / "preferences.sqlite3", "this is not a database at all");
    TestEngine test(1, data.path());
    auto& notice = startGame(test);
    test.step();
    ASSERT_TRUE(notice.isShown());
    EXPECT_EQ(notice.shownText(),
              "Your saved progress was damaged and could not\nbe read. It was kept as\n"
              "preferences.sqlite3.damaged and the game\nstarts afresh.");
    EXPECT_EQ(readBytes(data.path() / "preferences.sqlite3.damaged"), "this is not a database at all");

    // It stays up across a change of screen, for a few seconds, and does not come back.
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    test.stepSeconds(static_cast<float>(app::SavingNotice::kShownSeconds) - 1.0f);
    EXPECT_TRUE(notice.isShown());
    test.stepSeconds(1.5f);
    EXPECT_FALSE(notice.isShown());
    test.stepSeconds(10);
    EXPECT_FALSE(notice.isShown());
    // The fresh store saves again.
    EXPECT_TRUE(test.engine().prefs().isPersistent());
    EXPECT_EQ(test.engine().prefs().getInt("Level"), 1);
}

// A folder where the achievements' save file belongs: the home screen says so, and the run ends with a line
// and status 1 rather than 0.
TEST(SavingNotice, AnAchievementsFileThatCannotBeWrittenIsShownAndTheRunSaysSo) {
    TempDir data;
    fs::create_directories(data.path() / "Achievement.dat");
    {
        TestEngine test(1, data.path());
        auto& notice = startGame(test);
        test.step(2);
        ASSERT_TRUE(notice.isShown());
        EXPECT_EQ(notice.shownText(),
                  "The save file Achievement.dat cannot be\nwritten: a folder stands in its place. The\n"
                  "game goes on, but what it holds is not kept.");
    }
    const auto [status, output] = runHeadless(data.path());
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(output, "gearwork: a save file of this run could not be written in \"" + data.path().string() +
                          "\" (see --log)\n");
    EXPECT_TRUE(fs::is_directory(data.path() / "Achievement.dat"));
}

TEST(SavingNotice, NothingIsShownWhenAllIsWell) {
    TestEngine test;
    auto& notice = startGame(test);
    test.stepSeconds(2);
    EXPECT_FALSE(notice.isShown());
}

TEST(SavingNotice, ASaveRefusedDuringPlayIsShownOnceAndSavedLater) {
    TestEngine test;
    auto& notice = startGame(test);
    test.step();
    auto& prefs = test.engine().prefs();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(prefs.file().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs.setInt("Sound", 0);
    test.step();
    EXPECT_EQ(notice.shownText(),
              "Your progress cannot be saved right now:\nanother program is using the save file. The\n"
              "game goes on and keeps trying.");
    prefs.setInt("Music", 0);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    test.step(engine::PreferenceStore::kRetryFrames);
    EXPECT_FALSE(prefs.hasUnsavedChanges());
    test.stepSeconds(static_cast<float>(app::SavingNotice::kShownSeconds));
    EXPECT_FALSE(notice.isShown());
    engine::Log log;
    engine::PreferenceStore reader(prefs.file(), log);
    EXPECT_EQ(reader.getInt("Sound", 1), 0);
    EXPECT_EQ(reader.getInt("Music", 1), 0);
}

TEST(SavingNotice, LongTextsBreakAtSpaces) {
    EXPECT_EQ(app::SavingNotice::breakIntoLines("short"), "short");
    const std::string broken = app::SavingNotice::breakIntoLines(
        std::string(30, 'a') + " " + std::string(30, 'b') + " " + std::string(60, 'c'));
    EXPECT_EQ(broken, std::string(30, 'a') + "\n" + std::string(30, 'b') + "\n" + std::string(60, 'c'));
}

// The game binary over another program's database: the file stays exactly as it was, the run ends with a line
// on standard error and a status that says this run's progress was not kept.
TEST(SavingNotice, AnotherProgramsDatabaseIsLeftAloneAndTheRunSaysSo) {
    TempDir data;
    const fs::path file = data.path() / "preferences.sqlite3";
    sqlite(file, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me')");
    const std::string before = readBytes(file);
    const auto [status, output] = runHeadless(data.path());
    EXPECT_EQ(status, 1) << output;
    EXPECT_EQ(output, "gearwork: the progress of this run could not be saved to \"" + file.string() +
                          "\" (see --log)\n");
    EXPECT_EQ(readBytes(file), before);
    EXPECT_FALSE(fs::exists(data.path() / "preferences.sqlite3-wal"));
}

}  // namespace
