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

const std::string kShippedFile = std::string(GEARWORK_SOURCE_DIR) + "/assets/levelConfig.json";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
        if (!body.empty()) {
            text += (text.size() > 1 ? ",\"" : "\"") + key + "\":" + body;
        }
    }
    return text + extra + "}";
}

TEST(LevelFileCheck, TheShippedFileHasNoProblems) {
    EXPECT_EQ(texts(LevelFileCheck::check(readFile(kShippedFile))), std::vector<std::string>{});
}

TEST(LevelFileCheck, ListsEveryProblemOfEveryLevel) {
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

TEST(LevelFileCheck, AFileThatIsNotJsonIsOneProblem) {
    EXPECT_EQ(texts(LevelFileCheck::check("{\"1\": ")).size(), 1u);
    EXPECT_EQ(texts(LevelFileCheck::check("[]")),
              std::vector<std::string>{"must hold one JSON object, not array"});
}

// The game binary's --check-levels: output and exit status.
struct CommandRun {
    int status;
    std::string output;
};

CommandRun runGame(const std::string& arguments) {
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " 2>&1";
    CommandRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CommandRun checkLevels(const std::string& file) {
    return runGame("--check-levels '" + file + "'");
}

TEST(CheckLevelsCommand, PassesTheShippedFile) {
    const CommandRun run = checkLevels(kShippedFile);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, kShippedFile + ": 30 levels, no problems\n");
}

TEST(CheckLevelsCommand, PrintsOneLinePerProblemAndFails) {
    TempDir dir;
    const std::string file = (dir.path() / "levels.json").string();
    std::ofstream(file) << levels({{"5", R"({"composition": {}, "constraints": {"time": -9}})"}, {"30", ""}});
    const CommandRun run = checkLevels(file);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              file + ": level 5, key \"constraints.time\": must be -1 (no limit) or more, not -9\n" + file +
                  ": level 5, key \"objective\": missing\n" + file + ": level 30: missing from the file\n");
}

TEST(CheckLevelsCommand, RefusesAFileItCannotRead) {
    TempDir dir;
    EXPECT_EQ(checkLevels((dir.path() / "none.json").string()).status, 2);
    EXPECT_EQ(checkLevels(dir.path().string()).status, 2);
    const std::string huge = (dir.path() / "huge.json").string();
    std::ofstream(huge) << std::string(2 * 1024 * 1024, ' ');
    const CommandRun run = checkLevels(huge);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output, huge + ": too large: 2097152 bytes, at most 1048576 are read\n");
}

// --level-file: a designer's file played in place of the shipped one, by the game and by the bot.
class LevelFileOption : public ::testing::Test {
protected:
    std::string write(const std::string& text) {
        const std::string file = (dir.path() / "levels.json").string();
        std::ofstream(file) << text;
        return file;
    }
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
    const CommandRun game = play(file, "--level 7 --frames 5 --summary");
    EXPECT_EQ(game.status, 0) << game.output;
    EXPECT_NE(game.output.find("\"level\":7,"), std::string::npos) << game.output;
    EXPECT_NE(game.output.find("\"movesLeft\":13,"), std::string::npos) << game.output;

    // One move for a score no move reaches: the bot loses after its first move.
    const CommandRun bot = play(file, "--autoplay --level 8 --seed 3 --summary");
    EXPECT_EQ(bot.status, 0) << bot.output;
    EXPECT_NE(bot.output.find("\"result\":\"lost\",\"score\""), std::string::npos) << bot.output;
    EXPECT_NE(bot.output.find("\"movesUsed\":1,"), std::string::npos) << bot.output;
}

TEST_F(LevelFileOption, ABadFileIsRefusedWithTheCheckersLines) {
    const std::string file = write(levels({{"5", R"({"composition": {}, "constraints": {"time": -9}})"}}));
    const CommandRun check = checkLevels(file);
    ASSERT_EQ(check.status, 1);
    for (const std::string arguments :
         {"--level 5 --frames 5", "--frames 5", "--autoplay --level 1 --summary"}) {
        const CommandRun run = play(file, arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_EQ(run.output, check.output) << arguments;
    }
}

TEST_F(LevelFileOption, AMissingFileIsRefused) {
    const std::string missing = (dir.path() / "none.json").string();
    const CommandRun run = play(missing, "--level 1 --frames 5");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "gearwork: cannot read the level file \"" + missing + "\"\n");
}

}  // namespace
