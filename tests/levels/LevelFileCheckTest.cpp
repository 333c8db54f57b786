/*
 * Feeds level texts to LevelFileCheck::check and compares the lines it returns, wording and order
 * included, then runs the game binary to see how --check-levels and --level-file act on such
 * files. The in-process tests mostly build their input with levels(), which writes thirty sound
 * levels and swaps in what a test gives, so what is reported comes from the swapped text. The
 * binary tests write a text into a temporary folder, start the game through a shell and judge its
 * exit status and its merged output. For --check-levels status 0 is a pass, with or without
 * warnings, 1 a refused file and 2 a file that cannot be read; a game started on a bad file ends
 * with 2.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "levels/LevelFileCheck.h"
#include "support/TestEngine.h"

using testing_support::TempDir;

namespace {

// The path is handed to the binary and expected back, in the same spelling, at the front of its
// output line.
const std::string kShippedFile = std::string(GEARWORK_SOURCE_DIR) + "/assets/levelConfig.json";

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened raises no error
// here: the result is then an empty text, which goes on to the check.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Comparing whole lines as strings covers wording, count, order and the "warning: " prefix in one
// go, and a failed comparison prints readable text.
std::vector<std::string> texts(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) {
        lines.push_back(problem.toText());
    }
    return lines;
}

// Levels 1 to 30, sound, with the given replacements.
std::string levels(const std::map<std::string, std::string>& replaced, const std::string& extra = "") {
    std::string text = "{";
    for (int level = 1; level <= 30; ++level) {
        const std::string key = std::to_string(level);
        auto found = replaced.find(key);
        const std::string body =
            found != replaced.end()
                ? found->second
                : R"({"composition": {}, "constraints": {"moves": 10}, "objective": {"score": 100}})";
        // An empty replacement leaves the level out of the file, which is how a test makes a
        // missing level: {"12", ""} writes levels 1 to 11 and 13 to 30.
        if (!body.empty()) {
            // The text is the opening brace alone, size 1, until a level has been written, so the
            // comma goes before later levels only. This holds even if level 1 is the one left out.
            text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + body;
        }
    }
    // The extra text follows the last level directly and so must bring its own leading comma, as
    // in `, "31": {}`.
    return text + extra + "}";
}

// Warnings come back in the same list as errors, so an empty list means the shipped levels raise
// neither.
TEST(LevelFileCheck, TheShippedFileHasNoProblems) {
    EXPECT_EQ(texts(LevelFileCheck::check(readFile(kShippedFile))), std::vector<std::string>{});
}

TEST(LevelFileCheck, ListsEveryProblemOfEveryLevel) {
    // The expected order is part of the test: the levels present by number, then keys that are no
    // level, and missing levels last, so level 12 stands after level 20. One entry can earn two
    // lines: kind "8" is outside 0 to 6 and its count -1 is below 0. "07" is refused although its
    // value is 7, because only the plain spelling counts. Level 20 has no limit either, but beside
    // its error no warning about that is expected.
    const auto problems = LevelFileCheck::check(levels(
        {{"3", R"({"composition": {"8": -1}, "constraints": {"moves": "many"}, "objective": {}})"},
         {"12", ""},
         {"20", R"({"mode": "objective", "composition": {}, "constraints": {}, "objective": {"1": 2.5}})"}},
        R"(, "07": {}, "31": {}, "objectiveMode": {})"));
    EXPECT_EQ(
        texts(problems),
        (std::vector<std::string>{
            "level 3, key \"composition.8\": \"8\" is not a gear kind (0 to 6)",
            "level 3, key \"composition.8\": must be 0 or more, not -1",
            "level 3, key \"constraints.moves\": \"many\" is not a whole number",
            "level 3, key \"objective.score\": missing (a score level needs a score to reach)",
            "level 20, key \"objective.1\": \"2.5\" is not a whole number",
            "key \"07\": not a level number (the game reads levels 1 to 30 by plain decimal keys)",
            "key \"31\": not a level number (the game reads levels 1 to 30 by plain decimal keys)",
            "key \"objectiveMode\": not a level number (the game reads levels 1 to 30 by plain decimal keys)",
            "level 12: missing from the file",
        }));
}

// For the cut-off text only the number of lines is fixed, not the wording. In both cases the check
// stops at one line instead of adding thirty missing levels.
TEST(LevelFileCheck, AFileThatIsNotJsonIsOneProblem) {
    EXPECT_EQ(texts(LevelFileCheck::check("{\"1\": ")).size(), 1u);
    EXPECT_EQ(texts(LevelFileCheck::check("[]")),
              std::vector<std::string>{"must hold one JSON object, not array"});
}

// The reader keeps the last of two equal keys, so a key given twice would play what its first line does not
// say: the file is refused with the key, its level and both lines. Equal after decoding counts as equal.
struct TwiceGiven {
    // Becomes the last part of the test's name, so it must be made of letters and digits and be
    // unique within its table.
    const char* name;
    // A whole file, unlike CheckedLevel::level, which is the body of one level.
    std::string text;
    std::string line;
};

class LevelFileKeyGivenTwice : public ::testing::TestWithParam<TwiceGiven> {};

// The list must hold this one line and nothing else, so a repeated key ends the check before the
// other rules run. The ALevelNumber case shows it: its file has only levels 1 and 2, yet none of
// the 28 absent levels is expected. In the same way "notes" is not also reported as no level
// number.
TEST_P(LevelFileKeyGivenTwice, IsRefusedWithItsLevelAndLines) {
    EXPECT_EQ(texts(LevelFileCheck::check(GetParam().text)), std::vector<std::string>{GetParam().line});
}

// The sound body levels() falls back to, repeated here for a file that levels() cannot write: its
// map holds one entry per key, so level "1" could not appear twice.
const std::string kLevelBody =
    R"({"composition": {}, "constraints": {"moves": 10}, "objective": {"score": 100}})";

INSTANTIATE_TEST_SUITE_P(
    Keys, LevelFileKeyGivenTwice,
    ::testing::Values(
        TwiceGiven{"MovesInALevel",
                   levels({{"4",
                            "{\"composition\": {},\n\"constraints\": {\"moves\": 20,\n \"moves\": 1},\n"
                            "\"objective\": {\"score\": 100}}"}}),
                   "level 4, key \"constraints.moves\": given twice, on lines 2 and 3; only one may stand"},
        TwiceGiven{"ALevelNumber",
                   "{\"1\": " + kLevelBody + ",\n\"2\": " + kLevelBody + ",\n\"1\": " + kLevelBody + "}",
                   "level 1: given twice, on lines 1 and 3; only one may stand"},
        TwiceGiven{"AKeyOfALevelItself",
                   levels({{"9", R"({"composition": {}, "composition": {}, "constraints": {"moves": 10},
                                    "objective": {"score": 100}})"}}),
                   "level 9, key \"composition\": given twice, on lines 1 and 1; only one may stand"},
        TwiceGiven{"SpeltWithAnEscape",
                   levels({{"2", R"({"composition": {"1": 2, "\u0031": 3}, "constraints": {"moves": 10},
                                    "objective": {"score": 100}})"}}),
                   "level 2, key \"composition.1\": given twice, on lines 1 and 1; only one may stand"},
        TwiceGiven{"OutsideTheLevels", levels({}, R"(, "notes": {"a": 1, "a": 2})"),
                   "key \"notes.a\": given twice, on lines 1 and 1; only one may stand"}),
    [](const auto& c) { return std::string(c.param.name); });

// Here "1" is both a level number and a gear kind inside that level, and "moves" and "score" recur
// in all thirty levels. A search for repeated keys must therefore start afresh for each object.
TEST(LevelFileCheck, EqualKeysInDifferentObjectsAreNoDuplicate) {
    EXPECT_EQ(
        texts(LevelFileCheck::check(levels({{"1", R"({"composition": {"1": 2}, "constraints": {"moves": 10},
                            "objective": {"score": 100}})"}}))),
        std::vector<std::string>{});
}

// Levels the game reads and plays by its rules but nobody can play: each is refused by the check.
struct CheckedLevel {
    const char* name;
    // The body of level 1 only; the test puts it among 29 sound levels.
    std::string level;
    std::vector<std::string> lines;  // what the check says of level 1
};

class LevelCheckOfOneLevel : public ::testing::TestWithParam<CheckedLevel> {};

// Levels 2 to 30 are sound, so a line about any of them fails the test as well.
// LevelFileCheck::check does not compare a target with its neighbours here: KeysTheGameSkips asks
// for 1 point beside levels of 100, and no line about that is expected. The command's output does
// carry such a warning.
TEST_P(LevelCheckOfOneLevel, SaysWhatIsWrongOrSuspicious) {
    EXPECT_EQ(texts(LevelFileCheck::check(levels({{"1", GetParam().level}}))), GetParam().lines);
}

// Each case is refused by at least one line without the "warning: " prefix. Zero is the edge for
// limits, since -1 stands for no limit, and a number in quotes is read as a number: "0" seconds is
// refused like 0. An objective with a count of 0 is treated like an empty one. 2147483647 still
// fits an int and gets the range message; 99999999999999999999 does not even fit 64 bits, and its
// digits must be shown as written, not rounded. Modes are compared with case, so "Objective" is
// unknown.
const CheckedLevel kUnplayable[] = {
    {"NoMoves",
     R"({"composition": {}, "constraints": {"moves": 0}, "objective": {"score": 100}})",
     {"level 1, key \"constraints.moves\": 0 moves end the level before its first move (-1 means no limit)"}},
    {"NoSeconds",
     R"({"composition": {}, "constraints": {"moves": 5, "time": "0"}, "objective": {"score": 9}})",
     {"level 1, key \"constraints.time\": 0 seconds end the level before its first move (-1 means no "
      "limit)"}},
    {"ScoreOfZero",
     R"({"composition": {}, "constraints": {"moves": 10}, "objective": {"score": 0}})",
     {"level 1, key \"objective.score\": a score of 0 is reached before the first move"}},
    {"EmptyObjective",
     R"({"mode": "objective", "composition": {}, "constraints": {"moves": 10}, "objective": {}})",
     {"level 1, key \"objective\": no gear to remove: the level is won before its first move"}},
    {"NothingToRemove",
     R"({"mode": "objective", "composition": {"1": 3}, "constraints": {"moves": 10}, "objective": {"1": 0}})",
     {"level 1, key \"objective\": no gear to remove: the level is won before its first move"}},
    {"UnknownMode",
     R"({"mode": "Objective", "composition": {}, "constraints": {"moves": 9}, "objective": {"score": 1}})",
     {"level 1, key \"mode\": \"Objective\" is not a mode (a mode is \"objective\" or \"target\"; the game "
      "would play this level for a score)"}},
    // The mode explains the missing score.
    {"UnknownModeOfAnObjectiveLevel",
     R"({"mode": "objectives", "composition": {}, "constraints": {"moves": 9}, "objective": {"1": 2}})",
     {"level 1, key \"objective.score\": missing (a score level needs a score to reach)",
      "level 1, key \"mode\": \"objectives\" is not a mode (a mode is \"objective\" or \"target\"; the game "
      "would play this level for a score)",
      "warning: level 1, key \"objective.1\": not read by the game, which ignores it"}},
    {"ModeNotAText",
     R"({"mode": 1, "composition": {}, "constraints": {"moves": 9}, "objective": {"score": 1}})",
     {"level 1, key \"mode\": must be a text, not number (a mode is \"objective\" or \"target\"; the game "
      "would play this level for a score)"}},
    {"MovesTheBonusCannotHold",
     R"({"composition": {}, "constraints": {"moves": 2147483647}, "objective": {"score": 100}})",
     {"level 1, key \"constraints.moves\": must be -1 (no limit) to 100000, not 2147483647"}},
    {"HugeNumberShownAsWritten",
     R"({"composition": {}, "constraints": {"time": 99999999999999999999}, "objective": {"score": 100}})",
     {"level 1, key \"constraints.time\": 99999999999999999999 is out of range"}},
};

// Both tables run through the same test body; the prefixes Unplayable and Suspicious keep their
// test names apart.
INSTANTIATE_TEST_SUITE_P(Unplayable, LevelCheckOfOneLevel, ::testing::ValuesIn(kUnplayable),
                         [](const auto& param) { return std::string(param.param.name); });

// These cases expect warnings only, or nothing. 501 moves and 3601 seconds are each one above the
// bound, so a bound moved up by one would fail here. Asking for exactly as many gears as the
// composition makes is fine: kind 1 with 2 of 2 gets no line, while kind 3 with 5 of 2 does. In
// KindsMadeInPlay the 4 gears of kind 1 are just covered by 1 of its own and 3 timer gears of kind
// 2.
const CheckedLevel kSuspicious[] = {
    {"NoLimit",
     R"({"composition": {}, "constraints": {}, "objective": {"score": 100}})",
     {"warning: level 1, key \"constraints\": no move or time limit: only meeting the target ends the "
      "level"}},
    {"PlentyOfMoves",
     R"({"composition": {}, "constraints": {"moves": 501}, "objective": {"score": 100}})",
     {"warning: level 1, key \"constraints.moves\": 501 moves are far more than a level needs (more than "
      "500)"}},
    {"PlentyOfSeconds",
     R"({"composition": {}, "constraints": {"time": 3601}, "objective": {"score": 100}})",
     {"warning: level 1, key \"constraints.time\": 3601 seconds are far more than a level needs (more than "
      "3600)"}},
    {"KeysTheGameSkips",
     R"({"composition": {}, "constraints": {"moves": 9, "move": 5}, "objective": {"score": 1, "1": 3}, "time": 2})",
     {"warning: level 1, key \"time\": not read by the game, which ignores it",
      "warning: level 1, key \"constraints.move\": not read by the game, which ignores it",
      "warning: level 1, key \"objective.1\": not read by the game, which ignores it"}},
    {"KindTheCompositionNeverMakes",
     R"({"mode": "objective", "composition": {"1": 2}, "constraints": {"moves": 9}, "objective": {"1": 2, "4": 1}})",
     {"warning: level 1, key \"objective.4\": 1 to remove, but the composition makes at most 0 of this "
      "kind"}},
    {"MoreThanTheCompositionMakes",
     R"({"mode": "objective", "composition": {"3": 2}, "constraints": {"moves": 9}, "objective": {"3": 5}})",
     {"warning: level 1, key \"objective.3\": 5 to remove, but the composition makes at most 2 of this "
      "kind"}},
    // Timer gears that run out turn solid; normal gears fill the board and mega gears are made in play.
    {"KindsMadeInPlay",
     R"({"mode": "objective", "composition": {"1": 1, "2": 3}, "constraints": {"moves": 9},
         "objective": {"0": 20, "1": 4, "6": 1}})",
     {}},
};

INSTANTIATE_TEST_SUITE_P(Suspicious, LevelCheckOfOneLevel, ::testing::ValuesIn(kSuspicious),
                         [](const auto& param) { return std::string(param.param.name); });

// The game binary's --check-levels: output and exit status.
struct CommandRun {
    // The exit code, or -1 when no pipe could be opened or the shell did not end by a normal exit.
    int status;
    std::string output;
};

// The arguments go into a shell command as they are, so callers put quotes round the paths they
// pass. Standard error is merged into standard output, because popen reads only the latter.
CommandRun runGame(const std::string& arguments) {
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " 2>&1";
    CommandRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    // A line longer than the buffer arrives in pieces and is joined again here. Reading goes on to
    // the end of the output before pclose, since closing the pipe early could stop a game that is
    // still writing.
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code, so the code has to be taken out of it
    // before a test can compare it with 0, 1 or 2.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CommandRun checkLevels(const std::string& file) {
    return runGame("--check-levels '" + file + "'");
}

// The closing line would also name a count of warnings if there were any, so this exact text shows
// that the shipped levels raise none, the comparison with neighbours included.
TEST(CheckLevelsCommand, PassesTheShippedFile) {
    const CommandRun run = checkLevels(kShippedFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, kShippedFile + ": 30 levels, no problems\n");
}

TEST(CheckLevelsCommand, PrintsOneLinePerProblemAndFails) {
    TempDir dir;
    const std::string file = (dir.path() / "levels.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game opens it.
    std::ofstream(file) << levels({{"5", R"({"composition": {}, "constraints": {"time": -9}})"}, {"30", ""}});
    const CommandRun run = checkLevels(file);
    EXPECT_EQ(run.status, 1);
    // Each line is prefixed with the file's path, and a refused file gets no closing count of
    // levels.
    EXPECT_EQ(run.output,
              file + ": level 5, key \"constraints.time\": must be -1 (no limit) to 100000, not -9\n" + file +
                  ": level 5, key \"objective\": missing\n" + file + ": level 30: missing from the file\n");
}

// A level with no limit and a target far below its neighbours': a playability and a design warning.
TEST(CheckLevelsCommand, PassesAFileWithWarningsAndShowsThem) {
    TempDir dir;
    const std::string file = (dir.path() / "levels.json").string();
    std::ofstream(file) << levels(
        {{"8", R"({"composition": {}, "constraints": {}, "objective": {"score": 5}})"}});
    // Warnings leave the status at 0 and are counted in the closing line, where "no problems"
    // speaks of errors only. The neighbours of level 8 are 6, 7, 9 and 10, all with 100 points
    // against its 5.
    const CommandRun run = checkLevels(file);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output,
              file +
                  ": warning: level 8, key \"constraints\": no move or time limit: only meeting the "
                  "target ends the level\n" +
                  file +
                  ": warning: level 8, key \"objective.score\": 5 points is far from its neighbours' 100 "
                  "(levels within two of it, same level type)\n" +
                  file + ": 30 levels, no problems, 2 warnings\n");
}

// Its target is as far below the neighbours' as above, but a refused level is mended before it is tuned.
TEST(CheckLevelsCommand, FailsALevelThatCannotBePlayed) {
    TempDir dir;
    const std::string file = (dir.path() / "levels.json").string();
    std::ofstream(file) << levels(
        {{"2", R"({"composition": {}, "constraints": {"moves": 0}, "objective": {"score": 5}})"}});
    const CommandRun run = checkLevels(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              file +
                  ": level 2, key \"constraints.moves\": 0 moves end the level before its first move "
                  "(-1 means no limit)\n");
}

// Status 2 means that there was no text to judge, be it a missing file or a folder; a file that is
// refused for its size gives 1, like one with bad levels.
TEST(CheckLevelsCommand, RefusesAFileItCannotRead) {
    TempDir dir;
    EXPECT_EQ(checkLevels((dir.path() / "none.json").string()).status, 2);
    EXPECT_EQ(checkLevels(dir.path().string()).status, 2);
    const std::string huge = (dir.path() / "huge.json").string();
    // 2 * 1024 * 1024 is 2097152 bytes, twice the limit. Blanks alone are not JSON either, yet
    // only the size is reported, so it is looked at before any parsing.
    std::ofstream(huge) << std::string(2 * 1024 * 1024, ' ');
    const CommandRun run = checkLevels(huge);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, huge + ": too large: 2097152 bytes, at most 1048576 are read\n");
}

// --level-file: a designer's file played in place of the shipped one, by the game and by the bot.
class LevelFileOption : public ::testing::Test {
protected:
    // The name is fixed, so a second call in one test replaces the first file. The stream is
    // closed before the path is returned, which lets the game read the whole text.
    std::string write(const std::string& text) {
        const std::string file = (dir.path() / "levels.json").string();
        std::ofstream(file) << text;
        return file;
    }
    // The data folder lies inside the test's own temporary folder, which keeps these runs away
    // from a player's saves. Several runs in one test share it.
    CommandRun play(const std::string& file, const std::string& arguments) {
        return runGame("--headless --data-dir '" + (dir.path() / "data").string() + "' --level-file '" +
                       file + "' " + arguments);
    }

    TempDir dir;
};

TEST_F(LevelFileOption, TheGameAndTheBotPlayTheGivenFile) {
    // Level 7 of this file allows 13 moves; the shipped one has no move limit of 13 anywhere.
    const std::string file = write(levels(
        {{"7", R"({"composition": {}, "constraints": {"moves": 13}, "objective": {"score": 100}})"},
         {"8", R"({"composition": {}, "constraints": {"moves": 1}, "objective": {"score": 99999}})"}}));
    // Five frames without input use up no move, so the summary must still show all 13. The comma
    // in the searched text ends the number: 130 would not match.
    const CommandRun game = play(file, "--level 7 --frames 5 --summary");
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_NE(game.output.find("\"level\":7,"), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("\"movesLeft\":13,"), std::string::npos) << game.output;

    // One move for a score no move reaches: the bot loses after its first move.
    const CommandRun bot = play(file, "--autoplay --level 8 --seed 3 --summary");
    // Losing a level is a normal end of a run, so the status is 0 and the loss shows only in the
    // summary.
    EXPECT_EQ(bot.status, 0) << bot.output;
    EXPECT_NE(bot.output.find("\"result\":\"lost\",\"score\""), std::string::npos) << bot.output;
    EXPECT_NE(bot.output.find("\"movesUsed\":1,"), std::string::npos) << bot.output;
}

TEST_F(LevelFileOption, ABadFileIsRefusedWithTheCheckersLines) {
    const std::string file = write(levels({{"5", R"({"composition": {}, "constraints": {"time": -9}})"}}));
    const CommandRun check = checkLevels(file);
    // The loop below compares with this output, so the test stops here if the checker did not
    // refuse the file.
    ASSERT_EQ(check.status, 1);
    // The faulty level is 5, but the second run names no level and the bot asks for the sound
    // level 1: one bad level refuses the whole file, whichever level is wanted.
    for (const std::string arguments :
         {"--level 5 --frames 5", "--frames 5", "--autoplay --level 1 --summary"}) {
        const CommandRun run = play(file, arguments);
        // The same lines that give status 1 under --check-levels give 2 here, where they keep the
        // game from starting.
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output, check.output) << arguments;
    }
}

TEST_F(LevelFileOption, AMissingFileIsRefused) {
    const std::string missing = (dir.path() / "none.json").string();
    const CommandRun run = play(missing, "--level 1 --frames 5");
    EXPECT_EQ(run.status, 2);
    // With no text to check, the message comes from the game itself, under its own name, and not
    // in the checker's form.
    EXPECT_EQ(run.output, "gearwork: cannot read the level file \"" + missing + "\"\n");
}

}  // namespace
