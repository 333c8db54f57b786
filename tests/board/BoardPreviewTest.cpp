/*
 * Tests the board preview in two ways. The first loads the preview scene inside a TestEngine and
 * inspects the gears it placed, with the match key of an ordinary gear as proof of the level type.
 * The second starts the game binary as a child process with --board-preview and judges it by exit
 * status and printed text. The in-process test works on the static LevelManager::levelType, so it
 * notes the old value first and puts it back after the engine is gone.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

#include "app/BoardPreview.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "support/TestEngine.h"

using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

struct PreviewCase {
    int level;
    LevelType type;
};

class BoardPreviewScene : public testing::TestWithParam<PreviewCase> {};

TEST_P(BoardPreviewScene, ShowsSixtyFourGearsOfTheLevelsType) {
    // The level type is static and outlives the engine, so a later test in the same process would
    // otherwise start with this level's type.
    const LevelType saved = LevelManager::levelType;
    {
        // The inner block ends the engine's life before the static type is put back and LevelSetup
        // is reloaded.
        TestEngine engine;
        app::registerBoardPreview(engine.engine(), GetParam().level);
        engine.engine().scenes().loadNow("BoardPreview");
        engine.step(3);
        EXPECT_EQ(LevelManager::levelType, GetParam().type);
        EXPECT_EQ(engine.world().findComponents<GearView>().size(), 64u);
        auto controller = engine.world().findComponent<BoardController>();
        ASSERT_TRUE(controller);
        // The ordinary gears are those of the level's type (the level's special gears may stand among them).
        std::shared_ptr<Gear> ordinary;
        for (const auto& candidate : controller->getAllGears()) {
            if (candidate && candidate->getGearType() == GearType::NORMAL_GEAR) {
                ordinary = candidate;
                break;
            }
        }
        ASSERT_NE(ordinary, nullptr);
        // The keys are optional, so they are asserted before front() is read.
        auto keys = ordinary->hashCode();
        ASSERT_TRUE(keys);
        const auto& gear = *ordinary;
        // The combined key is text, not a sum: number 4 with sprite 7 gives "40" followed by "7",
        // so "407".
        const std::string expected =
            GetParam().type == LevelType::NUMBER_MATCH ? std::to_string(gear.getNumber())
            : GetParam().type == LevelType::COLOR_MATCH
                ? std::to_string(gear.getSpriteIndex())
                : std::to_string(gear.getNumber() * 10) + std::to_string(gear.getSpriteIndex());
        EXPECT_EQ(keys->front(), expected);
    }
    LevelManager::levelType = saved;
    LevelSetup::getInstance().reload();
}

// Levels on both sides of each change of type, 10 and 11 as well as 20 and 21, expose a boundary
// that is off by one.
INSTANTIATE_TEST_SUITE_P(Levels, BoardPreviewScene,
                         testing::Values(PreviewCase{1, LevelType::COLOR_MATCH},
                                         PreviewCase{10, LevelType::COLOR_MATCH},
                                         PreviewCase{11, LevelType::NUMBER_MATCH},
                                         PreviewCase{20, LevelType::NUMBER_MATCH},
                                         PreviewCase{21, LevelType::COLOR_AND_NUMBER_MATCH},
                                         PreviewCase{30, LevelType::COLOR_AND_NUMBER_MATCH}));

// The status is the child's exit code, or -1 if it could not be started or did not exit normally.
struct GameRun {
    int status;
    std::string output;
};

// Runs the binary through the shell and waits for it. The arguments are pasted in unquoted, so the
// shell splits them at spaces. The data directory is a temporary one that lives until the function
// returns, after the child has ended.
GameRun runGame(const std::string& arguments) {
    TempDir data;
    const std::string command =
        std::string(GEARWORK_BINARY) + " --data-dir " + data.path().string() + " " + arguments + " 2>&1";
    GameRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[512];
    // fgets takes at most 511 characters at a time, so a long line arrives in pieces that are
    // joined here. Reading to the end before pclose keeps the child from blocking on a full pipe.
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        run.output += buffer;
    }
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class BoardPreviewOption : public testing::TestWithParam<const char*> {};

// The whole output is compared, with standard error merged in, so one extra line of logging fails
// the test too.
TEST_P(BoardPreviewOption, RefusesALevelOutsideOneToThirtyInOneLine) {
    const GameRun run = runGame(std::string("--headless --frames 1 --board-preview ") + GetParam());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, std::string("gearwork: --board-preview takes a level number from 1 to 30, not \"") +
                              GetParam() + "\"\n");
}

// The cases are the two neighbours of the valid range, a negative number, plain text, digits
// followed by letters, and a number too large for 32 bits.
INSTANTIATE_TEST_SUITE_P(BadLevels, BoardPreviewOption,
                         testing::Values("0", "31", "-4", "x", "12abc", "99999999999"));

TEST(BoardPreviewOption, RunsHeadlessForAGoodLevel) {
    const GameRun run = runGame("--headless --frames 40 --board-preview 25");
    EXPECT_EQ(run.status, 0) << run.output;
}

}  // namespace
