// The game's command line refuses what it cannot use before anything runs: one clear line on standard error
// and a failing exit status, never a crash or a run with something silently changed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/OutputPaths.h"
#include "support/FileBytes.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// The status stays -1 unless the process ended by a normal exit, so a run that could not be
// launched matches neither the 0 nor the 2 that the tests expect.
struct GameRun {
    int status = -1;
    std::string errorOutput;
};

// What a run left in its data folder (namesIn): a game that started wrote its preference store and
// achievements there, so a run refused before it began leaves nothing of its own.
using testing_support::namesIn;

// The game binary with these arguments; standard output is dropped, standard error is kept.
GameRun runGame(const std::string& arguments) {
    // The shell applies redirections from left to right: standard error is first pointed at the
    // pipe, then standard output alone is moved to /dev/null. Swapped, both would be dropped and
    // errorOutput would stay empty. The arguments are pasted in unquoted, so a case may use shell
    // quoting and $(...), and a path with a space in it would be split.
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " 2>&1 >/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // A line longer than the buffer arrives in pieces of up to 511 characters, which the loop
    // joins again. Reading to the end before pclose also keeps the game from blocking on a full
    // pipe or writing into a closed one.
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.errorOutput += buffer;
    }
    const int status = pclose(pipe);
    // pclose gives a wait status, not the exit code, so it has to be unpacked. A crash comes out
    // as -1, or as 128 plus the signal number if the shell reports it; neither can pass for a
    // refusal, which is 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// One refused command line. The name becomes the end of the test's name, so it must be unique and
// made of letters and digits only.
struct Refused {
    const char* name;
    const char* arguments;
    const char* line;  // the whole line on standard error, without its newline
};

class RefusedCommandLine : public ::testing::TestWithParam<Refused> {};

// The case's arguments come last, so that a bare "--level" really has nothing after it to take as
// its value. The data folder is new and usable, which leaves the tested argument as the only
// reason to refuse. Comparing the whole output also fails on any extra line.
TEST_P(RefusedCommandLine, OneClearLineAndStatusTwo) {
    TempDir data;
    const GameRun run =
        runGame("--headless --frames 1 --data-dir " + data.path().string() + " " + GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errorOutput, std::string("gearwork: ") + GetParam().line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Options, RefusedCommandLine,
    ::testing::Values(
        Refused{"UnknownOption", "--bogus", "unknown option \"--bogus\" (see --help)"},
        Refused{"SingleDash", "-frames 3", "unknown option \"-frames\" (see --help)"},
        Refused{"LevelZero", "--level 0", "--level takes a level number from 1 to 30, not \"0\""},
        Refused{"LevelThirtyOne", "--level 31", "--level takes a level number from 1 to 30, not \"31\""},
        Refused{"LevelNegative", "--level -3", "--level takes a level number from 1 to 30, not \"-3\""},
        Refused{"LevelNotANumber", "--level seven",
                "--level takes a level number from 1 to 30, not \"seven\""},
        Refused{"LevelWithTrailingText", "--level 3x",
                "--level takes a level number from 1 to 30, not \"3x\""},
        Refused{"LevelWithoutValue", "--level", "--level needs a value"},
        Refused{"PreviewThirtyOne", "--board-preview 31",
                "--board-preview takes a level number from 1 to 30, not \"31\""},
        Refused{"SeedNotANumber", "--seed banana",
                "--seed takes a whole number from 0 to 18446744073709551615, not \"banana\""},
        Refused{"SeedNegative", "--seed -1",
                "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
        Refused{"SeedTooLarge", "--seed 18446744073709551616",
                "--seed takes a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
        Refused{"SeedEmpty", "--seed ''",
                "--seed takes a whole number from 0 to 18446744073709551615, not \"\""},
        Refused{"FramesBeyondTheLargest", "--frames 2147483648",
                "--frames takes a whole number from 0 to 2147483647, not \"2147483648\""},
        // Bytes from outside come back printable and short: a terminal shows the line as it is.
        Refused{"RawBytesAreNotEchoed", "--level \"$(printf '\\377\\376')\"",
                "--level takes a level number from 1 to 30, not \"??\""},
        Refused{"AControlCharacterIsNotEchoed", "--control \"$(printf 'dr\\033[2Jag')\"",
                "--control takes touch or drag, not \"dr?[2Jag\""},
        Refused{"AHugeArgumentIsCut", "\"--$(head -c 100000 /dev/zero | tr '\\0' x)\"",
                "unknown option \"--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\" (see --help)"},
        Refused{"ClockOffsetTooFar", "--clock-offset 99999999999",
                "--clock-offset takes a whole number of seconds (within 100 years), not \"99999999999\""}),
    [](const auto& refused) { return std::string(refused.param.name); });

// A folder the game cannot use. Only the start of the expected line is kept, which leaves the
// wording after it open.
struct BadDataDir {
    const char* name;
    const char* dir;
    const char* linePrefix;
};

class UnusableDataFolder : public ::testing::TestWithParam<BadDataDir> {};

// Here the bad folder is itself the value of --data-dir, so no temporary folder is needed.
TEST_P(UnusableDataFolder, IsRefusedBeforeTheGameStarts) {
    const GameRun run = runGame(std::string("--headless --frames 1 --data-dir ") + GetParam().dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errorOutput.starts_with(GetParam().linePrefix)) << run.errorOutput;
    // The first newline must also be the last character, which means exactly one line. With no
    // output at all both sides would be npos and compare equal, so it is the prefix check above
    // that rules out silence.
    EXPECT_EQ(run.errorOutput.find('\n'), run.errorOutput.size() - 1) << "one line: " << run.errorOutput;
}

// Even root cannot make folders in /proc or write into one there.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnusableDataFolder,
    ::testing::Values(BadDataDir{"CannotBeCreated", "/proc/gearwork",
                                 "gearwork: the data folder \"/proc/gearwork\" cannot be "
                                 "created"},
                      BadDataDir{"NotWritable", "/proc/self",
                                 "gearwork: the data folder \"/proc/self\" is not writable"}),
    [](const auto& dir) { return std::string(dir.param.name); });

// The path asked for lies beneath a regular file, so no folder can be created there. Being a plain
// TEST, it is registered apart from the parameterized suite of the same name, which carries the
// prefix "Folders/".
TEST(UnusableDataFolder, AFileInItsPlaceIsRefused) {
    TempDir data;
    const auto file = data.path() / "taken";
    std::ofstream(file) << "not a folder";
    const GameRun run = runGame("--headless --frames 1 --data-dir " + (file / "gearwork").string());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.errorOutput.starts_with("gearwork: the data folder ")) << run.errorOutput;
    EXPECT_EQ(run.errorOutput.find('\n'), run.errorOutput.size() - 1) << "one line: " << run.errorOutput;
}

// The link has the name of the probe file and points at a file outside the data folder. The run
// must still succeed, with status 0, and the target must keep its text. A probe that wrote through
// the link would replace or extend "keep me"; the text has no newline after it, so even an
// appended character would show in the line read back.
TEST(UsableDataFolder, ALinkInThePlaceOfTheWriteProbeIsNotFollowed) {
    TempDir base;
    const auto precious = base.path() / "precious";
    std::ofstream(precious) << "keep me";
    std::filesystem::create_directory(base.path() / "data");
    std::filesystem::create_symlink(precious, base.path() / "data" / ".write-test");
    const GameRun run = runGame("--headless --frames 1 --data-dir " + (base.path() / "data").string());
    EXPECT_EQ(run.status, 0) << run.errorOutput;
    std::ifstream in(precious);
    std::string content;
    std::getline(in, content);
    EXPECT_EQ(content, "keep me");
}

// Where the run's results would go is checked before the run: a long autoplay or a recorded session must not
// end in losing what it made. A run that started would have written its store into the data folder, which
// stays as the test made it.
struct BadOutput {
    const char* name;
    const char* option;  // followed by the path
    const char* path;    // under the test's folder
    // The reason shown in brackets at the end of the line, either the system's error text or the
    // game's own wording.
    const char* why;
};

class UnwritableOutput : public ::testing::TestWithParam<BadOutput> {};

// The folder made here serves the case that names an existing folder as its output; the "missing"
// paths have no parent folder. For "--record" with "missing/run.txt" the line reads: gearwork:
// --record cannot write, the full path in quotes, then (No such file or directory).
TEST_P(UnwritableOutput, IsRefusedBeforeTheRun) {
    TempDir data;
    std::filesystem::create_directories(data.path() / "folder");
    const auto path = data.path() / GetParam().path;
    const GameRun run = runGame("--headless --frames 10 --data-dir " + data.path().string() + " " +
                                GetParam().option + " " + path.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errorOutput, std::string("gearwork: ") + GetParam().option + " cannot write \"" +
                                   path.string() + "\" (" + GetParam().why + ")\n");
    // Finding nothing but the test's own folder proves two things: the game did not start, and the
    // check left no output file behind.
    EXPECT_EQ(namesIn(data.path()), std::vector<std::string>{"folder"});
}

INSTANTIATE_TEST_SUITE_P(Paths, UnwritableOutput,
                         ::testing::Values(BadOutput{"RecordInAMissingFolder", "--record", "missing/run.txt",
                                                     "No such file or directory"},
                                           BadOutput{"RecordOverAFolder", "--record", "folder",
                                                     "it is a folder"},
                                           BadOutput{"ScreenshotInAMissingFolder", "--screenshot",
                                                     "missing/shot.png", "No such file or directory"},
                                           BadOutput{"ReportInAMissingFolder", "--report",
                                                     "missing/report.html", "No such file or directory"}),
                         [](const auto& output) { return std::string(output.param.name); });

// Called directly, without a process. An existing file must not be truncated by the check, and a
// path that could be written but does not exist yet must still not exist afterwards.
TEST(OutputPaths, TheCheckLeavesAFileAsItIsAndMakesNone) {
    TempDir data;
    const auto existing = data.path() / "existing.txt";
    std::ofstream(existing) << "keep me";
    EXPECT_EQ(app::whyCannotWrite(existing), "");
    std::ifstream in(existing);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep me");
    const auto fresh = data.path() / "fresh.txt";
    EXPECT_EQ(app::whyCannotWrite(fresh), "");
    EXPECT_FALSE(std::filesystem::exists(fresh));
}

// A replay must be a file of events: a folder read as an empty script and played the game unattended.
TEST(ReplayFile, AFolderIsRefused) {
    TempDir data;
    const GameRun run = runGame("--headless --frames 10 --data-dir " + data.path().string() + " --replay " +
                                data.path().string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errorOutput,
              "gearwork: the replay file \"" + data.path().string() + "\" is not a regular file\n");
    EXPECT_EQ(namesIn(data.path()), std::vector<std::string>{});
}

TEST(ReplayFile, AMissingFileIsRefused) {
    TempDir data;
    const auto file = data.path() / "none.txt";
    const GameRun run =
        runGame("--headless --frames 1 --data-dir " + data.path().string() + " --replay " + file.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errorOutput, "gearwork: the replay file \"" + file.string() + "\" does not exist\n");
}

// The script line is well formed up to the key's name, so the parser gets as far as echoing that
// name. The escape and bell bytes each become a question mark, and the 5000 letters are cut short
// with three dots. The file and line number come first, so that a player can find the bad line.
TEST(ReplayFile, BadBytesAreNotEchoed) {
    TempDir data;
    const auto file = data.path() / "bad.txt";
    std::ofstream(file, std::ios::binary) << "1 key \x1b]0;owned\x07" << std::string(5000, 'k') << "\n";
    const GameRun run =
        runGame("--headless --frames 1 --data-dir " + data.path().string() + " --replay " + file.string());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errorOutput, "gearwork: " + file.string() +
                                   ": line 1: unknown key \"?]0;owned?kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\"\n");
}

// The same checks without a process, for the parts of the line that are not the binary's.
TEST(ParseCommandLine, AcceptsTheEndsOfEachRange) {
    // One call takes the top of the level and seed ranges with the bottom of the frames range, the
    // last call the bottom of the other two. Zero is a valid seed, so seedGiven is what tells a
    // chosen seed from none.
    std::string error;
    const auto options =
        app::parseCommandLine({"--level", "30", "--seed", "18446744073709551615", "--frames", "0"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->level, 30);
    EXPECT_EQ(options->seed, 18446744073709551615ULL);
    EXPECT_TRUE(options->seedGiven);
    EXPECT_EQ(options->frames, 0);
    ASSERT_TRUE(app::parseCommandLine({"--level", "1", "--seed", "0"}, error)) << error;
}

// Each use of a repeated option is checked on its own: the good "touch" does not excuse the
// "mouse" after it.
TEST(ParseCommandLine, ALaterBadValueIsRefusedEvenAfterAGoodOne) {
    std::string error;
    EXPECT_FALSE(app::parseCommandLine({"--control", "touch", "--control", "mouse"}, error));
    EXPECT_EQ(error, "--control takes touch or drag, not \"mouse\"");
}

// A named folder could equal the default, so the path alone would not show whether the player
// chose it; dataDirGiven does.
TEST(ParseCommandLine, TheDataFolderIsTheDefaultUnlessNamed) {
    std::string error;
    const auto fallback = app::parseCommandLine({}, error);
    ASSERT_TRUE(fallback) << error;
    EXPECT_FALSE(fallback->dataDirGiven);
    EXPECT_EQ(fallback->dataDir, app::defaultDataDir());
    const auto named = app::parseCommandLine({"--data-dir", "/tmp/elsewhere"}, error);
    ASSERT_TRUE(named) << error;
    EXPECT_TRUE(named->dataDirGiven);
    EXPECT_EQ(named->dataDir, "/tmp/elsewhere");
}

// Another part of the program adds its options to the same table; its checks see the game's options.
TEST(ParseCommandLine, ExtraOptionsAreReadInTheSamePassAndCheckedFirst) {
    // Both functions hold this variable by reference: parsing stores the value through the table,
    // and the check reads it afterwards. It must therefore outlive each parse that uses them.
    int depth = 0;
    const app::ExtraOptions extra{
        [&depth](app::OptionTable& table) { table.number("--depth", depth, 1, 9, "a depth from 1 to 9"); },
        [&depth](const app::Options& options) -> app::OptionProblem {
            // Levels start at 1, so 0 means that no level was named. Depth 7 with level 2 passes;
            // depth 8 with "--summary" and no level is refused, and this message is the one
            // reported.
            if (depth > 5 && options.level == 0) {
                return "--depth over 5 goes with --level";
            }
            return std::nullopt;
        }};
    std::string error;
    const auto options = app::parseCommandLine({"--depth", "7", "--level", "2"}, error, extra);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(depth, 7);
    EXPECT_EQ(options->level, 2);
    EXPECT_FALSE(app::parseCommandLine({"--depth", "0"}, error, extra));
    EXPECT_EQ(error, "--depth takes a depth from 1 to 9, not \"0\"");
    EXPECT_FALSE(app::parseCommandLine({"--summary", "--depth", "8"}, error, extra));
    EXPECT_EQ(error, "--depth over 5 goes with --level");
}

// A name registered twice is a mistake in the program, not in what the player typed, so it throws
// instead of filling in an error text.
TEST(OptionTable, RefusesTheSameNameTwice) {
    bool first = false;
    bool second = false;
    app::OptionTable table;
    table.flag("--quiet", first);
    EXPECT_THROW(table.flag("--quiet", second), std::logic_error);
}

}  // namespace
