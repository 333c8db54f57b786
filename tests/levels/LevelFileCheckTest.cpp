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

CommandRun checkLevels(const std::string& file) {
    const std::string command = std::string(GEARWORK_BINARY) + " --check-levels '" + file + "' 2>&1";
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

}  // namespace
