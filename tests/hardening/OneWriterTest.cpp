// One copy of the game writes a data folder at a time. A second copy started on the folder says so (on
// standard error and on screen), plays, and writes nothing: it cannot put back what it read at start over
// what the first copy has saved since. A copy that dies, however it dies, leaves no lock behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "achievements/AchievementManager.h"
#include "app/HomeScene.h"
#include "app/SavingNotice.h"
#include "engine/DataFolderLock.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/Storage.h"
#include "support/FileBytes.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::TestEngine;

fs::path prefsFile(const fs::path& folder) {
    return folder / "preferences.sqlite3";
}

// Whether some process holds the folder's lock: the test tries to take it itself, and lets go at once.
bool folderHeld(const fs::path& folder) {
    const int descriptor = ::open((folder / engine::DataFolderLock::kFileName).c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

// The game binary started in the background on the folder, its output dropped.
pid_t startGame(const fs::path& folder, const std::string& arguments) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const std::string command = std::string("exec '") + GEARWORK_BINARY + "' --data-dir '" +
                                    folder.string() + "' " + arguments + " >/dev/null 2>&1";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool waitUntilHeld(const fs::path& folder) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!folderHeld(folder)) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct GameRun {
    int status = -1;
    std::string errors;
};

GameRun runGame(const fs::path& folder, const std::string& arguments) {
    const std::string command = std::string("'") + GEARWORK_BINARY + "' --data-dir '" + folder.string() +
                                "' " + arguments + " 2>&1 >/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.errors += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int storedInt(const fs::path& folder, const std::string& key) {
    engine::Log log;
    return engine::PreferenceStore(prefsFile(folder), log).getInt(key, -1);
}

// In one process: the first copy holds the folder and saves level 11; the second, started on the same folder,
// reads what was saved, is told on screen, and nothing it does reaches the folder.
TEST(OneWriter, ASecondCopyReadsTellsAndWritesNothing) {
    TempDir data;
    {
        engine::Log log;
        engine::PreferenceStore(prefsFile(data.path()), log).setInt("Level", 4);
    }
    engine::DataFolderLock first(data.path());
    ASSERT_TRUE(first.held());
    engine::Log firstLog;
    engine::PreferenceStore firstStore(prefsFile(data.path()), firstLog);
    const std::string prefsBefore = testing_support::readBytes(prefsFile(data.path()));
    {
        TestEngine second(1, data.path());
        EXPECT_FALSE(second.engine().writesDataFolder());
        app::registerHomeScene(second.engine());
        second.engine().scenes().loadNow(app::kHomeSceneIndex);
        auto& notice = app::SavingNotice::addTo(second.engine());
        second.step(2);
        ASSERT_TRUE(notice.isShown());
        EXPECT_EQ(notice.shownText().find("The game is already open in another window"), 0u)
            << notice.shownText();
        EXPECT_EQ(second.engine().prefs().getInt("Level"), 4) << "what was saved is read";

        // The first copy wins levels meanwhile; the second loses some and unlocks an achievement.
        firstStore.setInt("Level", 11);
        second.engine().prefs().setInt("Level", 5);
        second.engine().prefs().setInt("Lives", 1);
        if (auto manager = AchievementManager::getInstance()) {
            manager->setAchievement(8);
        }
        EXPECT_FALSE(second.engine().prefs().saveBeforeClosing());
    }
    EXPECT_EQ(storedInt(data.path(), "Level"), 11);
    EXPECT_NE(storedInt(data.path(), "Lives"), 1);
    EXPECT_FALSE(fs::exists(data.path() / "Achievement.dat")) << "the second copy wrote no achievements";
}

// Two copies of the game on one folder: the first holds it while it runs; the second, trying to win level 1,
// is told on standard error and ends with status 1, and its run leaves the folder as the first left it. Once
// the first has ended, a new start takes the folder over and its win is kept.
TEST(OneWriter, TwoCopiesOfTheGameOnOneFolder) {
    TempDir data;
    const pid_t first = startGame(data.path(), "--headless --frames 100000000");
    ASSERT_TRUE(waitUntilHeld(data.path()));
    const GameRun second = runGame(data.path(), "--headless --autoplay --level 1 --seed 1");
    EXPECT_EQ(second.status, 1) << second.errors;
    EXPECT_NE(second.errors.find("is in use by another copy of the game: this one plays but saves nothing"),
              std::string::npos)
        << second.errors;
    EXPECT_EQ(storedInt(data.path(), "Level"), 1) << "the second copy's win is not written";
    ::kill(first, SIGTERM);
    int status = 0;
    ::waitpid(first, &status, 0);

    const GameRun third = runGame(data.path(), "--headless --autoplay --level 1 --seed 1");
    EXPECT_EQ(third.status, 0) << third.errors;
    EXPECT_EQ(third.errors.find("in use"), std::string::npos) << third.errors;
    EXPECT_EQ(storedInt(data.path(), "Level"), 2);
}

// A copy killed while it holds the folder leaves nothing held: a hundred times over, the next start takes the
// folder at once and saves.
TEST(OneWriter, AKilledHolderLeavesNoLockBehind) {
    TempDir data;
    for (int kill = 0; kill < 100; ++kill) {
        const pid_t holder = startGame(data.path(), "--headless --frames 100000000");
        ASSERT_TRUE(waitUntilHeld(data.path())) << "kill " << kill;
        ::kill(holder, SIGKILL);
        int status = 0;
        ::waitpid(holder, &status, 0);
        ASSERT_FALSE(folderHeld(data.path())) << "kill " << kill;
    }
    const GameRun next = runGame(data.path(), "--headless --frames 5");
    EXPECT_EQ(next.status, 0) << next.errors;
    EXPECT_EQ(next.errors, "");
    EXPECT_EQ(storedInt(data.path(), "Level"), 1);
}

}  // namespace
