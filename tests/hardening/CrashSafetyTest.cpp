// Progress must survive the game being killed at any moment. A writer process (this test program run again
// on its hidden writer test) saves preferences and the achievements file as fast as it can and is killed with
// SIGKILL at a random moment; then every value must read back as it was either before or after the write in
// flight, and every write the writer saw finish must be there. Over and over, on the same data folder.
//
// ./check runs 100 kills. GEARWORK_CRASH_KILLS=1000 (or any count) runs more:
//   GEARWORK_CRASH_KILLS=1000 build/check/tests/hardening_tests --gtest_filter='CrashSafety.*'
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "achievements/AchievementManager.h"
#include "achievements/AchievementsFile.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TempDir;
using testing_support::TestEngine;

// Write number k goes to slot k % kSlots: three integer keys, three text keys and the achievements file. So
// the state after n writes is known exactly: each slot holds the last write number up to n that was its own.
constexpr std::int64_t kIntSlots = 3;
constexpr std::int64_t kTextSlots = 3;
constexpr std::int64_t kSlots = kIntSlots + kTextSlots + 1;
constexpr std::int64_t kFileSlot = kSlots - 1;

constexpr const char* kWriterTest = "CrashSafetyWriter.DISABLED_WritesUntilKilled";
constexpr const char* kDirVariable = "GEARWORK_CRASH_DIR";
constexpr const char* kFirstWriteVariable = "GEARWORK_CRASH_FIRST_WRITE";
constexpr const char* kAckVariable = "GEARWORK_CRASH_ACK_FD";

std::string intKey(std::int64_t slot) {
    return "Crash.int." + std::to_string(slot);
}

std::string textKey(std::int64_t slot) {
    return "Crash.text." + std::to_string(slot - kIntSlots);
}

// Long enough to span more than one database page, and different all along for each write.
std::string textOf(std::int64_t write) {
    std::string text = "write " + std::to_string(write) + ":";
    for (int i = 0; i < 300; ++i) {
        text += std::to_string((write * 7919 + i) % 10007) + ",";
    }
    return text + "end " + std::to_string(write);
}

Achievements achievementsOf(std::int64_t write) {
    Achievements save;
    for (int i = 0; i < 10; ++i) {
        save.achievements.push_back({static_cast<std::int32_t>(write), "Achievement " + std::to_string(i),
                                     "Earned at write " + std::to_string(write) + std::string(200, 'x'),
                                     ((write >> i) & 1) != 0});
    }
    return save;
}

// The write of that number up to which the slot has been written after n writes; absent before its first.
std::optional<std::int64_t> lastWriteOf(std::int64_t slot, std::int64_t n) {
    const std::int64_t last = n - ((n - slot) % kSlots + kSlots) % kSlots;
    return last >= 1 ? std::optional(last) : std::nullopt;
}

std::int64_t environmentNumber(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 10) : fallback;
}

// The hidden half: run only by the test below, in its own process, until it is killed.
TEST(CrashSafetyWriter, DISABLED_WritesUntilKilled) {
    const char* dir = std::getenv(kDirVariable);
    ASSERT_NE(dir, nullptr) << "run by CrashSafety.ValuesAreOldOrNewAfterEveryKill";
    const std::int64_t firstWrite = environmentNumber(kFirstWriteVariable, 1);
    const int ack = static_cast<int>(environmentNumber(kAckVariable, -1));

    TestEngine test(1, dir);
    auto& manager = test.world().createObject("Achievements")->addComponent<AchievementManager>();
    auto& prefs = test.engine().prefs();
    for (std::int64_t write = firstWrite;; ++write) {
        const std::int64_t slot = write % kSlots;
        if (slot < kIntSlots) {
            prefs.setInt(intKey(slot), static_cast<int>(write));
        } else if (slot < kFileSlot) {
            prefs.setString(textKey(slot), textOf(write));
        } else {
            manager.achievementData = achievementsOf(write);
            manager.SaveData();
        }
        // Only a write that has returned is reported as done.
        ASSERT_EQ(::write(ack, &write, sizeof write), static_cast<ssize_t>(sizeof write));
    }
}

// What the data folder holds now, as write numbers per slot; a damaged or missing value is a description.
struct Observed {
    std::array<std::optional<std::int64_t>, kSlots> slots{};
    std::vector<std::string> damage;
};

Observed observe(const std::filesystem::path& dir, std::int64_t upTo) {
    Observed observed;
    engine::Log log;
    {
        engine::Storage storage(dir, log);
        engine::PreferenceStore prefs(dir / "preferences.sqlite3", log);
        if (!prefs.isPersistent()) {
            observed.damage.push_back("the preference file cannot be opened");
        }
        // A slot's value is matched against the writes it may hold: its last few up to upTo.
        const auto matching = [&](std::int64_t slot, auto&& holds) -> std::optional<std::int64_t> {
            for (auto write = lastWriteOf(slot, upTo); write && *write >= 1; *write -= kSlots) {
                if (holds(*write)) {
                    return write;
                }
            }
            return std::nullopt;
        };
        for (std::int64_t slot = 0; slot < kSlots; ++slot) {
            const std::string name = slot < kIntSlots   ? intKey(slot)
                                     : slot < kFileSlot ? textKey(slot)
                                                        : "file";
            if (slot < kIntSlots) {
                if (!prefs.hasKey(intKey(slot))) {
                    continue;
                }
                const int value = prefs.getInt(intKey(slot), -1);
                observed.slots[slot] = matching(slot, [&](std::int64_t write) { return value == write; });
            } else if (slot < kFileSlot) {
                if (!prefs.hasKey(textKey(slot))) {
                    continue;
                }
                const std::string value = prefs.getString(textKey(slot));
                observed.slots[slot] =
                    matching(slot, [&](std::int64_t write) { return value == textOf(write); });
            } else {
                const auto bytes = storage.readFile(AchievementManager::kFileName);
                if (!bytes) {
                    continue;
                }
                const auto read = AchievementsFile::decode(*bytes);
                if (!read.achievements) {
                    observed.damage.push_back("the achievements file cannot be read: " + read.error);
                    continue;
                }
                observed.slots[slot] = matching(slot, [&](std::int64_t write) {
                    return read.achievements->achievements == achievementsOf(write).achievements;
                });
            }
            if (!observed.slots[slot]) {
                observed.damage.push_back(name + " holds a value that no write wrote");
            }
        }
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
            if (entry.path().filename().string().starts_with(".partial-")) {
                observed.damage.push_back("an unfinished write was left in the folder");
            }
        }
    }
    for (const auto& line : log.lines()) {
        if (line.level == engine::Log::Level::Error) {
            observed.damage.push_back("opening logged: " + line.text);
        }
    }
    return observed;
}

bool isStateAfter(const Observed& observed, std::int64_t n) {
    for (std::int64_t slot = 0; slot < kSlots; ++slot) {
        if (observed.slots[slot] != lastWriteOf(slot, n)) {
            return false;
        }
    }
    return true;
}

std::string describe(const Observed& observed) {
    std::string text;
    for (std::int64_t slot = 0; slot < kSlots; ++slot) {
        text += " " + (observed.slots[slot] ? std::to_string(*observed.slots[slot]) : std::string("-"));
    }
    for (const auto& damage : observed.damage) {
        text += "; " + damage;
    }
    return text;
}

// One writer process: started, left to write for a while, killed. Answers the last write it reported done.
class Writer {
public:
    Writer(const std::filesystem::path& dir, std::int64_t firstWrite) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            return;
        }
        readEnd_ = ends[0];
        pid_ = ::fork();
        if (pid_ == 0) {
            // The writer's own test report would only get in the way of this one's.
            if (const int quiet = ::open("/dev/null", O_WRONLY); quiet >= 0) {
                ::dup2(quiet, STDOUT_FILENO);
            }
            // The writing end alone stays open across exec.
            ::fcntl(ends[1], F_SETFD, 0);
            ::setenv(kDirVariable, dir.c_str(), 1);
            ::setenv(kFirstWriteVariable, std::to_string(firstWrite).c_str(), 1);
            ::setenv(kAckVariable, std::to_string(ends[1]).c_str(), 1);
            const std::string filter = std::string("--gtest_filter=") + kWriterTest;
            const char* argv[] = {"hardening_tests", filter.c_str(), "--gtest_also_run_disabled_tests",
                                  nullptr};
            ::execv("/proc/self/exe", const_cast<char* const*>(argv));
            ::_exit(127);
        }
        ::close(ends[1]);
        lastDone_ = firstWrite - 1;
    }
    ~Writer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (readEnd_ >= 0) {
            ::close(readEnd_);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return pid_ > 0; }
    std::int64_t lastDone() const { return lastDone_; }

    // Reads what the writer reports until the deadline or until it has done that write.
    void follow(std::chrono::steady_clock::time_point deadline, std::int64_t untilDone) {
        while (lastDone_ < untilDone) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() < 0) {
                return;
            }
            pollfd ready{readEnd_, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) {
                continue;
            }
            if (!readReports()) {
                return;
            }
        }
    }

    // Kills the writer and answers whether it was still running (had not stopped on its own).
    bool kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        while (readReports()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    // False at the end of the pipe.
    bool readReports() {
        std::array<std::int64_t, 512> done{};
        const ssize_t got = ::read(readEnd_, done.data(), sizeof done);
        if (got <= 0) {
            return false;
        }
        // Each report is written in one piece, so the pipe holds whole reports.
        const auto count = static_cast<std::size_t>(got) / sizeof(std::int64_t);
        lastDone_ = std::max(lastDone_, done[count - 1]);
        return true;
    }

    pid_t pid_ = -1;
    int readEnd_ = -1;
    std::int64_t lastDone_ = 0;
};

TEST(CrashSafety, ValuesAreOldOrNewAfterEveryKill) {
    const std::int64_t kills = environmentNumber("GEARWORK_CRASH_KILLS", 100);
    TempDir data;
    std::mt19937 random(20260601);
    std::int64_t written = 0;  // the writes known to be in the folder
    std::int64_t killsInWrites = 0;
    for (std::int64_t round = 0; round < kills; ++round) {
        Writer writer(data.path(), written + 1);
        ASSERT_TRUE(writer.started());
        const auto start = std::chrono::steady_clock::now();
        // Most kills land while it writes; one in eight while it starts up and opens the files.
        const bool duringWrites = round == 0 || random() % 8 != 0;
        if (duringWrites) {
            // The first round lays down every slot before any kill.
            writer.follow(start + std::chrono::seconds(30), round == 0 ? kSlots : written + 1);
            ASSERT_GE(writer.lastDone(), round == 0 ? kSlots : written + 1) << "the writer does not write";
        }
        const auto delay = std::chrono::microseconds(random() % (duringWrites ? 15000 : 150000));
        writer.follow(std::chrono::steady_clock::now() + delay, std::numeric_limits<std::int64_t>::max());
        ASSERT_TRUE(writer.kill()) << "the writer stopped by itself";
        killsInWrites += duringWrites ? 1 : 0;

        const std::int64_t done = writer.lastDone();
        const Observed observed = observe(data.path(), done + 1);
        ASSERT_TRUE(observed.damage.empty())
            << "kill " << round << " after write " << done << ":" << describe(observed);
        // Every write reported done is there; the one in flight is there whole or not at all.
        if (isStateAfter(observed, done + 1)) {
            written = done + 1;
        } else {
            ASSERT_TRUE(isStateAfter(observed, done))
                << "kill " << round << " after write " << done << ", slots hold" << describe(observed);
            written = done;
        }
    }
    RecordProperty("kills", std::to_string(kills));
    RecordProperty("writes", std::to_string(written));
    std::printf("%lld kills (%lld while writing), %lld writes survived\n", static_cast<long long>(kills),
                static_cast<long long>(killsInWrites), static_cast<long long>(written));
}

}  // namespace
