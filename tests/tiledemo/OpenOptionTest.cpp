/*
 * Tests the --open option at three depths. Parsing is checked alone, with the exact error texts;
 * then a target's open function runs on an in-process TestEngine and the resulting scene is
 * inspected; last, the built game binary is started headless with the option and must exit with 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HomeScene.h"
#include "app/OpenTargets.h"
#include "app/TileDemoScenes.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "math/MathGameBoard.h"
#include "support/TestEngine.h"
#include "tiledemo/BoardManager.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

TEST(OpenOption, NamesAScreenFromTheTable) {
    std::string error;
    auto options = app::parseCommandLine({"--open", "tiles"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->open, "tiles");
    EXPECT_NE(app::usage().find("--open NAME"), std::string::npos);
    // Part of the list of names as the usage text prints it, so a change to the names or their
    // order shows up here.
    EXPECT_NE(app::usage().find("quiz, achievements, help, tiles"), std::string::npos);
}

// One rejected command line and the complete message it must produce.
struct BadOpen {
    std::vector<std::string> arguments;
    const char* message;
};

class OpenOptionErrors : public ::testing::TestWithParam<BadOpen> {};

// The parser returns nothing on bad input and fills in the error, which is compared whole, not by
// a fragment.
TEST_P(OpenOptionErrors, SayWhatIsWrong) {
    std::string error;
    EXPECT_FALSE(app::parseCommandLine(GetParam().arguments, error));
    EXPECT_EQ(error, GetParam().message);
}

// The cases cover an unknown name, a missing value and a clash with another option. The first one
// spells out every screen name, so adding a screen means extending its message too.
INSTANTIATE_TEST_SUITE_P(
    Arguments, OpenOptionErrors,
    ::testing::Values(
        BadOpen{{"--open", "chess"},
                "--open takes one of main, map, level=N, pause, completed, failed, chooser, card, advert, "
                "quiz, achievements, help, tiles, not \"chess\""},
        BadOpen{{"--open"}, "--open needs a value"},
        BadOpen{{"--open", "math", "--level", "3"}, "--open goes without --level and --board-preview"}));

TEST(OpenOption, MathOpensTheQuizOverTheHomeScene) {
    TestEngine test;
    app::registerHomeScene(test.engine());
    // The home scene has to be loaded before the target opens, because the quiz goes on top of it;
    // the last check confirms that it is still the active scene.
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    app::findOpenTarget("math")->open(test.engine());
    test.step();
    auto quiz = test.world().findComponent<MathGameBoard>();
    ASSERT_TRUE(quiz);
    // The counter is already one ahead of the question being shown.
    EXPECT_EQ(quiz->questionNo, 2) << "the first question is on the screen";
    EXPECT_EQ(test.engine().scenes().active()->buildIndex, app::kHomeSceneIndex);
}

TEST(OpenOption, TilesOpensTheBoardScene) {
    TestEngine test;
    // The scenes must be registered with the engine before the target can open one of them.
    app::registerTileDemoScenes(test.engine());
    app::findOpenTarget("tiles")->open(test.engine());
    test.step();
    EXPECT_EQ(test.engine().scenes().active()->name, app::kTileBoardScene);
    EXPECT_TRUE(BoardManager::instance);
}

// Runs the game through the shell, waits for it to end and returns its exit code. Its output is
// thrown away, so the code is all a test sees.
int runGame(const std::string& arguments) {
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code itself. Anything but a normal exit
    // becomes -1, which cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(OpenOption, GameStartsOnEitherScreen) {
    for (const char* name : {"math", "tiles"}) {
        // Each run gets a fresh data folder, so the second screen does not start from what the
        // first one saved. The frame limit makes the game end by itself.
        TempDir data;
        EXPECT_EQ(runGame(std::string("--headless --frames 120 --open ") + name + " --data-dir " +
                          data.path().string()),
                  0)
            << name;
    }
}

}  // namespace
