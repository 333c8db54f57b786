// A game killed during its first start, between two commits of the preference store: the next start must
// not find a settings group half written, since a group is recognised by its first key alone.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

constexpr int kKilled = 9;
constexpr int kFinished = 10;

// Set in the child only: the commits still allowed before the kill, or below zero while not yet counting.
int commitsLeft = -1;

// SQLite calls this just before a commit is made: leaving the process here is a kill with every earlier
// commit on disk and this one not.
int killAtTheCommit(void*) {
    if (commitsLeft == 0) {
        _exit(kKilled);
    }
    if (commitsLeft > 0) {
        --commitsLeft;
    }
    return 0;
}

int watchCommits(sqlite3* database, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(database, killAtTheCommit, nullptr);
    return SQLITE_OK;
}

// The first start, killed after `commits` commits of its defaults (or finished, when it makes fewer).
void firstStartKilledAfter(const std::filesystem::path& data, int commits) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchCommits));
    TestEngine test(1, data);
    commitsLeft = commits;
    test.world().createObject("PlayerPrefsManager")->addComponent<PlayerPrefsManager>();
    _exit(kFinished);
}

bool killedOrFinished(int status) {
    return WIFEXITED(status) && (WEXITSTATUS(status) == kKilled || WEXITSTATUS(status) == kFinished);
}

TEST(FirstRunKill, LeavesEachGroupOfDefaultsWholeOrAbsent) {
    for (int commits = 0; commits <= 8; ++commits) {
        SCOPED_TRACE("killed after " + std::to_string(commits) + " commits");
        TempDir data;
        EXPECT_EXIT(firstStartKilledAfter(data.path(), commits), killedOrFinished, "");

        TestEngine next(1, data.path());
        const auto& prefs = next.engine().prefs();
        const bool hint = prefs.hasKey("Hint");
        EXPECT_EQ(prefs.hasKey("Sound"), hint);
        EXPECT_EQ(prefs.hasKey("Music"), hint);
        EXPECT_EQ(prefs.hasKey("MegaGear"), prefs.hasKey("GearHammer"));
    }
}

}  // namespace
