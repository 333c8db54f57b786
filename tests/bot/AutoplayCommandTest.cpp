// The game binary run the way a level designer runs the bot: plays with their lines and summary, the same
// figures for the same seed, a recorded play that replays without the bot, the report, and bad options.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bot/AutoplayOptions.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// A status of -1 means no normal exit: the pipe did not open, or the process was ended by a
// signal.
struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the binary through the shell and waits for it. Standard output comes through the pipe and
// standard error goes to a file in the scratch folder, so the two never mix and only one stream
// has to be drained. The shell splits the arguments at spaces. Each run overwrites stderr.txt, so
// runs may share a scratch folder.
CommandRun gearwork(const std::string& arguments, const TempDir& scratch) {
    const auto errFile = scratch.path() / "stderr.txt";
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " 2>" + errFile.string();
    CommandRun run;
    // The deleter closes the pipe if an exception leaves the function early; a unique_ptr does not
    // call it for a null pipe.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer{};
    // fgets takes at most 4095 characters at a time, so a longer line arrives in pieces that are
    // joined here. Reading to the end before closing keeps the child from blocking on a full pipe.
    while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
        run.out += buffer.data();
    }
    // release() gives up ownership first, so the pipe is closed once, here, where its status can
    // be read, and not again by the deleter.
    const int raw = pipe ? pclose(pipe.release()) : -1;
    // pclose returns a wait status, not the exit code: on Linux an exit with 3 arrives as 768, and
    // WEXITSTATUS turns it back into 3.
    run.status = raw >= 0 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // Opened only after pclose, when the process has ended and its error text is complete.
    std::ifstream err(errFile);
    std::ostringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

// Keeps the lines that start with a brace and skips other output. Each object must stand on one
// line; a broken one makes parse throw, which fails the test.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '{') {
            lines.push_back(nlohmann::json::parse(line));
        }
    }
    return lines;
}

TEST(AutoplayCommand, PrintsAPlayLineEachAndASummaryTheSameForTheSameSeed) {
    TempDir scratch;
    const std::string command = "--headless --autoplay --level 4 --runs 2 --seed 1 --summary";
    const CommandRun first = gearwork(command, scratch);
    ASSERT_EQ(first.status, 0) << first.err;
    const auto lines = jsonLines(first.out);
    // Two plays and one summary. ASSERT, because the lines are indexed below.
    ASSERT_EQ(lines.size(), 3u) << first.out;
    for (int play = 0; play < 2; ++play) {
        EXPECT_EQ(lines[play]["level"], 4);
        // Seeds count up from --seed: the first play has seed 1, the second seed 2.
        EXPECT_EQ(lines[play]["seed"], 1 + play);
        EXPECT_TRUE(lines[play]["result"] == "won" || lines[play]["result"] == "lost") << lines[play];
        EXPECT_GT(lines[play]["swaps"].get<int>() + lines[play]["megaGearTaps"].get<int>(), 0);
        EXPECT_EQ(lines[play]["mispredictions"], 0);
    }
    const auto& summary = lines[2];
    EXPECT_EQ(summary["plays"], 2);
    // Wins and losses alone must add up to both plays, which leaves no room for a stuck or broken
    // one.
    EXPECT_EQ(summary["wins"].get<int>() + summary["losses"].get<int>(), 2);
    for (const char* figure : {"meanScore", "medianScore", "meanMovesUsed", "medianMovesUsed",
                               "meanSecondsUsed", "reshuffles", "cascadesPerMove"}) {
        EXPECT_TRUE(summary.contains(figure)) << figure;
    }

    // The whole output is compared, so a figure taken from the wall clock, or anything left over
    // from the first run that changes a play, would show up here.
    const CommandRun second = gearwork(command, scratch);
    EXPECT_EQ(second.out, first.out);
}

// The seed is text because it goes straight into the command line. The player comes last with a
// default, so cases for the expert can leave it out.
struct ReplayCase {
    int level;
    const char* control;
    const char* seed;
    const char* player = "expert";
};

class RecordedPlayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(RecordedPlayTest, ReplaysWithoutTheBotToTheSameSummary) {
    TempDir scratch;
    const auto recording = scratch.path() / "play.txt";
    const std::string level = std::to_string(GetParam().level);
    const std::string control = GetParam().control;
    const std::string seed = GetParam().seed;
    const CommandRun bot =
        gearwork("--headless --autoplay --level " + level + " --control " + control + " --seed " + seed +
                     " --player " + GetParam().player + " --summary --record " + recording.string(),
                 scratch);
    ASSERT_EQ(bot.status, 0) << bot.err;
    const auto lines = jsonLines(bot.out);
    // One play line and the summary; the play line carries the "final" object that the replay is
    // measured against.
    ASSERT_EQ(lines.size(), 2u) << bot.out;
    const auto& play = lines[0];
    ASSERT_TRUE(play.contains("final"));
    // A level still in play would make the comparison below prove little, so the recorded play
    // must have ended.
    EXPECT_NE(play["final"]["result"], "playing");

    // A fresh data folder, so that the replay does not start from anything saved by another run.
    TempDir data;
    // The replay needs the same level, control and seed, and exactly as many frames as the play
    // took: fewer would cut it off before its end. No --player is given, since the moves come from
    // the recording.
    const CommandRun replay =
        gearwork("--headless --level " + level + " --control " + control + " --seed " + seed +
                     " --summary --replay " + recording.string() + " --frames " +
                     std::to_string(play["frames"].get<long>()) + " --data-dir " + data.path().string(),
                 scratch);
    ASSERT_EQ(replay.status, 0) << replay.err;
    const auto replayed = jsonLines(replay.out);
    // Without the bot there is no play line, so the summary is the only object printed.
    ASSERT_EQ(replayed.size(), 1u) << replay.out;
    EXPECT_EQ(replayed[0], play["final"]);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, RecordedPlayTest,
    // Level 9 with seed 2 is won at the very end of a frame, after the frame's own reading of the level.
    // The casual player's looks and waits for the hint are game time, so its plays replay as well.
    ::testing::Values(ReplayCase{12, "touch", "5"}, ReplayCase{9, "drag", "2"},
                      ReplayCase{3, "touch", "4", "casual"}, ReplayCase{26, "drag", "7", "casual"}),
    [](const auto& testInfo) { return std::string(testInfo.param.player) + "_" + testInfo.param.control; });

TEST(AutoplayCommand, APlayOverItsFrameCapEndsStuckWithANonZeroExit) {
    TempDir scratch;
    const CommandRun run =
        gearwork("--headless --autoplay --level 10 --frames 200 --seed 2 --summary", scratch);
    // Status 3 stands for a play that did not end, apart from 1 for progress not saved and 2 for
    // bad options.
    EXPECT_EQ(run.status, 3);
    const auto lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    EXPECT_EQ(lines[0]["result"], "stuck");
    EXPECT_EQ(lines[0]["why"], "no end within 200 frames");
    EXPECT_EQ(lines[1]["stuck"], 1);
    // The error line names level, seed and frame, which is enough to run the same play again.
    EXPECT_NE(run.err.find("level 10, seed 2, frame 200: stuck: no end within 200 frames"), std::string::npos)
        << run.err;
}

// In a data folder of the player's whose store cannot be used (another program's database), the play runs
// but its progress is not kept: one line says so and the status is 1, not 0.
TEST(AutoplayCommand, ProgressThatCouldNotBeSavedIsToldWithStatusOne) {
    TempDir scratch;
    const auto data = scratch.path() / "data";
    std::filesystem::create_directories(data);
    sqlite3* database = nullptr;
    // Makes a valid database under the store's file name, but with a table foreign to the game.
    // The folder must exist first, as SQLite creates the file but not its directory.
    ASSERT_EQ(sqlite3_open((data / "preferences.sqlite3").c_str(), &database), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(database, "CREATE TABLE notes (body TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before the game starts, so that the foreign table is what stands in the way and not a
    // handle still open in the test.
    sqlite3_close(database);
    const CommandRun run =
        gearwork("--headless --autoplay --level 1 --seed 1 --data-dir " + data.string(), scratch);
    EXPECT_EQ(run.status, 1);
    // Compared as a whole, so a second line of error text would fail too.
    EXPECT_EQ(run.err, "gearwork: the progress of the plays could not be saved to \"" + data.string() +
                           "\" (see --log)\n");
}

TEST(AutoplayCommand, TheReportDrawsAChartAndPrintsTheTable) {
    TempDir scratch;
    const auto chart = scratch.path() / "difficulty.svg";
    const CommandRun run =
        gearwork("--headless --report " + chart.string() + " --levels 6-7 --runs 1 --seed 1", scratch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("| level | type |"), std::string::npos) << run.out;
    // The leading line break ties the match to the start of a table row.
    EXPECT_NE(run.out.find("\n| 6 | colour | objective |"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n| 7 | colour | objective |"), std::string::npos) << run.out;
    std::ifstream in(chart);
    std::ostringstream svg;
    svg << in.rdbuf();
    // rfind with position 0 can match only at the very start, so 0 means that the file begins with
    // this tag.
    EXPECT_EQ(svg.str().rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.str().find(">Win rate, share of the limit used</text>"), std::string::npos);
    EXPECT_NE(svg.str().find(">Median score against the target</text>"), std::string::npos);
    EXPECT_NE(svg.str().find(">casual: won</text>"), std::string::npos);
    EXPECT_NE(svg.str().find(">expert: won</text>"), std::string::npos);
    EXPECT_NE(svg.str().find("class=\"level\""), std::string::npos);
}

TEST(AutoplayCommand, TheReportIsTheSameWhateverTheNumberOfJobs) {
    TempDir scratch;
    std::string outs[2];
    std::string charts[2];
    const char* jobs[2] = {"1", "3"};
    for (int i = 0; i < 2; ++i) {
        // Each run gets its own chart file, so the second cannot pass on the chart the first left
        // behind. As the names differ, the printed table must not mention them either, or the
        // comparison of the outputs would fail.
        const auto chart = scratch.path() / ("difficulty" + std::to_string(i) + ".svg");
        // Several plays shared among three jobs may finish in another order than with one job; the
        // results must still be put together in the same order.
        const CommandRun run = gearwork(
            "--headless --report " + chart.string() + " --levels 6-7 --runs 2 --seed 3 --jobs " + jobs[i],
            scratch);
        ASSERT_EQ(run.status, 0) << run.err;
        // Standard error is no terminal here: no progress line.
        EXPECT_EQ(run.err.find("plays, about"), std::string::npos) << run.err;
        std::ifstream in(chart);
        std::ostringstream svg;
        svg << in.rdbuf();
        outs[i] = run.out;
        charts[i] = svg.str();
    }
    EXPECT_EQ(outs[0], outs[1]);
    EXPECT_EQ(charts[0], charts[1]);
}

TEST(AutoplayCommand, BadOptionsAreRefusedWithOneClearLine) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    TempDir scratch;
    // Each row names Case because a range-for over a braced list needs elements of one stated
    // type.
    for (const Case& bad :
         {Case{"--autoplay", "--autoplay needs --level N (or --report FILE.svg with --levels)"},
          Case{"--autoplay --level 1 --runs 0", "--runs takes a number of plays from 1 to 100000, not \"0\""},
          Case{"--level 1 --runs 3", "--runs goes with --autoplay or --report"},
          Case{"--autoplay --level 1 --jobs 0",
               "--jobs takes a number of plays side by side from 1 to 256, not \"0\""},
          Case{"--report x.svg --levels 9-3",
               "--levels takes a level or a range of levels within 1-30, such as 1-30 or 7, not \"9-3\""},
          Case{"--autoplay --level 1 --levels 2", "--levels goes with --report"},
          Case{"--report x.svg --level 3", "--report plays the levels of --levels, not --level"},
          Case{"--autoplay --level 1 --runs 2 --record r.txt",
               "--record keeps one play: it goes without --runs and --report"},
          Case{"--autoplay --level 1 --replay r.txt",
               "--replay plays a recording without the bot: it goes without --autoplay and --report"},
          Case{"--autoplay --level 1 --runs", "--runs needs a value"},
          Case{"--autoplay --level 1 --player novice", "--player takes casual or expert, not \"novice\""},
          Case{"--level 1 --player casual", "--player goes with --autoplay or --report"}}) {
        const CommandRun run = gearwork(std::string("--headless ") + bad.arguments, scratch);
        EXPECT_EQ(run.status, 2) << bad.arguments;
        // Equality rather than a search: the refusal is this one line, with nothing before or
        // after it. The arguments are printed to show which row failed.
        EXPECT_EQ(run.err, std::string("gearwork: ") + bad.message + "\n") << bad.arguments;
    }
}

// The bot's options go through the game's parser: read in the same pass, in any order among the game's.
TEST(AutoplayOptions, AreReadWithTheGameOptions) {
    app::AutoplayOptions autoplay;
    std::string error;
    // The bot's values land in the struct passed to autoplayCommandLine and the game's in the
    // returned options. --headless and --seed stand among the bot's options to show that the order
    // is free.
    const auto options = app::parseCommandLine(
        {"--runs", "3", "--headless", "--report", "chart.svg", "--levels", "6-7", "--seed", "9"}, error,
        app::autoplayCommandLine(autoplay));
    ASSERT_TRUE(options) << error;
    // --report alone makes the bot's options active, without --autoplay.
    EXPECT_TRUE(autoplay.active());
    EXPECT_EQ(autoplay.runs, 3);
    EXPECT_EQ(autoplay.reportFile, "chart.svg");
    EXPECT_EQ(autoplay.firstLevel, 6);
    EXPECT_EQ(autoplay.lastLevel, 7);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seed, 9u);

    app::AutoplayOptions single;
    ASSERT_TRUE(
        app::parseCommandLine({"--autoplay", "--level", "12"}, error, app::autoplayCommandLine(single)))
        << error;
    // --level 12 does not narrow the range: that belongs to --levels, which was not given, so it
    // stays at 1 to 30.
    EXPECT_EQ(single.firstLevel, 1);
    EXPECT_EQ(single.lastLevel, 30);
    EXPECT_EQ(single.runs, 1);
}

}  // namespace
