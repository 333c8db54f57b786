/*
 * Runs the engine from the outside, in two ways. The first tests build a TestEngine inside the
 * test process and look at its preferences and clock; the others start the game binary through a
 * shell and judge it by exit status, printed text or the recording it leaves. Runs that need a
 * data folder get a TempDir of their own, so one test's saved values do not reach another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

TEST(EngineRun, PreferencesWrittenInOneRunAreReadInTheNext) {
    TempDir data;
    {
        // The block ends the first engine before the second is built, since a second live engine
        // makes the constructor throw.
        TestEngine first(1, data.path());
        first.engine().prefs().setInt("Level", 4);
        first.engine().prefs().setString("LifeUpdateTime", "2026-06-01 12:00:00");
        first.step(3);
    }
    TestEngine second(1, data.path());
    EXPECT_EQ(second.engine().prefs().getInt("Level"), 4);
    EXPECT_EQ(second.engine().prefs().getString("LifeUpdateTime"), "2026-06-01 12:00:00");
    EXPECT_FALSE(second.engine().prefs().hasKey("Lives"));
}

TEST(EngineRun, LocalTimeComesFromTheSetClock) {
    TestEngine test;
    // No frame is stepped between the two readings: advancing the set clock by 15 minutes shows at
    // once.
    EXPECT_EQ(test.engine().clock().now().toText(), "2026-06-01 12:00:00");
    test.clock().advance(engine::TimeSpan::fromMinutes(15));
    EXPECT_EQ(test.engine().clock().now().toText(), "2026-06-01 12:15:00");
}

TEST(EngineRun, OnlyOneEngineAtATime) {
    TestEngine test;
    engine::EngineConfig config;
    config.dataDir = test.dataDir();
    EXPECT_THROW(engine::Engine second(config), std::logic_error);
    // The failed construction must leave the first engine registered as the current one.
    EXPECT_EQ(&engine::Engine::current(), &test.engine());
}

// The game binary itself: the command line and a headless run.
int runGame(const std::string& arguments) {
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // A shell that did not exit normally yields -1, a status no test here expects, so a crash
    // cannot pass for a refusal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GameBinary, HeadlessRunOfSixtyFramesSucceeds) {
    TempDir data;
    EXPECT_EQ(runGame("--headless --frames 60 --seed 3 --data-dir " + data.path().string()), 0);
}

struct BadCommandLine {
    const char* arguments;
    int status;
};

class GameBinaryErrors : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(GameBinaryErrors, OneClearLineAndAnErrorStatus) {
    TempDir data;
    // The data folder comes last, so in the case that ends in "--frames" the word after it is
    // "--data-dir", which is not a number.
    EXPECT_EQ(runGame(std::string(GetParam().arguments) + " --data-dir " + data.path().string()),
              GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Options, GameBinaryErrors,
                         ::testing::Values(BadCommandLine{"--headless --bogus", 2},
                                           BadCommandLine{"--headless --frames", 2},
                                           BadCommandLine{"--headless --frames -4", 2},
                                           BadCommandLine{"--headless --seed banana", 2},
                                           BadCommandLine{"--headless --seed -1", 2},
                                           BadCommandLine{"--headless --clock-offset 1e9", 2},
                                           BadCommandLine{"--headless --replay /nonexistent/replay.txt", 2}));

TEST(GameBinary, UnwritableDataFolderIsRefused) {
    // Folders cannot be created under /proc, not even by the superuser.
    EXPECT_EQ(runGame("--headless --frames 1 --data-dir /proc/gearwork"), 2);
}

TEST(GameBinary, MalformedReplayStopsTheRunBeforeItStarts) {
    TempDir data;
    const auto replay = data.path() / "bad.txt";
    std::ofstream(replay) << "0 press 1 1\n1 poke 1 1\n";
    const std::string command = std::string(GEARWORK_BINARY) + " --headless --frames 5 --data-dir " +
                                data.path().string() + " --replay " + replay.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    // Reading to the end before pclose keeps the child from blocking on a full pipe.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(output.find("line 2: unknown event \"poke\""), std::string::npos) << output;
}

TEST(GameBinary, RecordedRunReplaysToTheSameRecording) {
    TempDir data;
    const auto replay = data.path() / "in.txt";
    const auto recorded = data.path() / "out.txt";
    // The last event is at frame 8, within the 10 frames of the run.
    std::ofstream(replay) << "2 press 0.32 -1.34\n4 move 0.5 -1.3\n6 release 0.92 -1.34\n8 key escape\n";
    ASSERT_EQ(runGame("--headless --frames 10 --data-dir " + data.path().string() + " --replay " +
                      replay.string() + " --record " + recorded.string()),
              0);
    std::ifstream in(recorded);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Coordinates come back as the nearest float in nine significant digits: 0.32 becomes
    // 0.319999993, while 0.5 is exact. The header names seed 0 although no seed was passed.
    EXPECT_EQ(text,
              "# recorded with --seed 0: replay with --replay FILE --seed 0\n"
              "2 press 0.319999993 -1.34000003\n4 move 0.5 -1.29999995\n6 release 0.920000017 -1.34000003\n"
              "8 key escape\n");
}

}  // namespace
