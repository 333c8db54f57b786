// The game binary started in a window on the private display, as a player starts it: the seed of its boards
// and what it says on standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "SdlTestSupport.h"

using namespace sdl_tests;

namespace {

struct Launch {
    int status = -1;
    std::string out;
    std::string errors;
};

// Runs the game in a window with these arguments (after the environment settings in front, if any).
Launch launch(const std::string& environment, const std::string& arguments) {
    testing_support::TempDir dir;
    const auto out = dir.path() / "stdout.txt";
    const auto errors = dir.path() / "stderr.txt";
    const std::string command = environment + " '" + GEARWORK_BINARY + "' --data-dir '" +
                                (dir.path() / "data").string() + "' " + arguments + " >'" + out.string() +
                                "' 2>'" + errors.string() + "'";
    const int raw = std::system(command.c_str());
    auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(errors)};
}

// The board of level 1 a few frames after it opened, as the run's summary line gives it.
std::string levelOneBoard(const std::string& seedOption) {
    const Launch run = launch("", "--level 1 --frames 3 --summary " + seedOption);
    EXPECT_EQ(run.status, 0) << run.errors;
    const auto line = nlohmann::json::parse(run.out, nullptr, false);
    EXPECT_FALSE(line.is_discarded()) << run.out;
    EXPECT_NE(run.errors.find("gearwork: seed "), std::string::npos) << "the seed is told: " << run.errors;
    return line.is_discarded() || !line.contains("board") ? std::string() : line["board"].dump();
}

TEST_F(DisplayTest, EveryWindowLaunchPlaysNewBoardsUnlessASeedIsGiven) {
    const std::string first = levelOneBoard("");
    const std::string second = levelOneBoard("");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second) << "two launches without --seed dealt the same board";

    const std::string seven = levelOneBoard("--seed 7");
    EXPECT_EQ(levelOneBoard("--seed 7"), seven);
    EXPECT_NE(seven, first);
}

TEST_F(DisplayTest, TheSeedOfAWindowRunReplaysItsBoards) {
    const Launch run = launch("", "--level 1 --frames 3 --summary");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string marker = "play these boards again with --seed ";
    const auto at = run.errors.find(marker);
    ASSERT_NE(at, std::string::npos) << run.errors;
    const std::string seed =
        run.errors.substr(at + marker.size(), run.errors.find(')', at) - at - marker.size());
    const Launch again = launch("", "--level 1 --frames 3 --summary --seed " + seed);
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(nlohmann::json::parse(again.out)["board"], nlohmann::json::parse(run.out)["board"]);
}

// ALSA with no usable device (an empty configuration stands for a machine without a sound card) says nothing
// of its own; the game says in one line that it plays silently.
TEST_F(DisplayTest, AMissingSoundDeviceIsOnePlainLine) {
    testing_support::TempDir dir;
    const auto emptyConfig = dir.path() / "alsa.conf";
    std::ofstream(emptyConfig).flush();
    const Launch run =
        launch("env SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" + emptyConfig.string() + "'", "--frames 3");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors.find("ALSA lib"), std::string::npos) << run.errors;
    std::istringstream lines(run.errors);
    int soundLines = 0;
    for (std::string line; std::getline(lines, line);) {
        soundLines += line.find("no sound device") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(soundLines, 1) << run.errors;
}

}  // namespace
