/*
 * Runs the built game as a child process twice and compares the JSON it prints. The first run
 * plays in a window and writes a recording; the second replays that recording without a window for
 * the same number of frames. Both share one scratch directory, so the window run must finish
 * before the replay starts.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SdlTestSupport.h"

using namespace sdl_tests;

namespace {

struct GameRun {
    int status;
    std::vector<nlohmann::json> lines;
    std::string errors;
};

// Goes through the shell, so the quotes keep paths with spaces whole. Each call overwrites the
// same two output files, which is why both are read into the result before it returns.
GameRun runGame(const testing_support::TempDir& dir, const std::string& arguments) {
    const auto out = dir.path() / "stdout.txt";
    const auto errors = dir.path() / "stderr.txt";
    const std::string command = std::string("'") + GEARWORK_BINARY + "' " + arguments + " >'" + out.string() +
                                "' 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    // A child that did not exit normally, for instance one ended by a signal, gives -1, so it
    // never passes for status 0.
    GameRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, {}, {}};
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Other text on standard output is skipped; only lines opening with a brace are parsed as
        // JSON.
        if (!line.empty() && line.front() == '{') {
            run.lines.push_back(nlohmann::json::parse(line));
        }
    }
    std::ifstream in(errors);
    std::ostringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    return run;
}

class WindowReplay : public DisplayTest {};

// The window keeps game time in fixed steps however fast it draws, so a play recorded in a window (the bot
// playing at a person's pace on the private display) replays headless, frame for frame, to the same end.
TEST_F(WindowReplay, APlayRecordedInAWindowReplaysHeadlessToTheSameSummary) {
    testing_support::TempDir scratch;
    const auto recording = scratch.path() / "play.txt";
    const GameRun window =
        runGame(scratch, "--autoplay --level 1 --seed 1 --summary --record '" + recording.string() +
                             "' --data-dir '" + (scratch.path() / "window").string() + "'");
    ASSERT_EQ(window.status, 0) << window.errors;
    ASSERT_EQ(window.lines.size(), 2u) << window.errors;
    const auto& play = window.lines[0];
    ASSERT_TRUE(play.contains("final"));
    EXPECT_EQ(play["result"], "won");

    // The frame count comes from the first run's report, so both runs cover the same stretch of
    // play.
    const GameRun headless =
        runGame(scratch, "--headless --level 1 --seed 1 --summary --replay '" + recording.string() +
                             "' --frames " + std::to_string(play["frames"].get<long>()) + " --data-dir '" +
                             (scratch.path() / "headless").string() + "'");
    ASSERT_EQ(headless.status, 0) << headless.errors;
    ASSERT_EQ(headless.lines.size(), 1u) << headless.errors;
    EXPECT_EQ(headless.lines[0], play["final"]);
}

}  // namespace
