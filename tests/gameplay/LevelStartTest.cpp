// Levels started the way --level starts them: read from the level file, played headless through touches, and
// described by the summary line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/HomeScene.h"
#include "app/LevelStart.h"
#include "app/OpenTargets.h"
#include "bot/AutoplayRun.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "math/MathGameBoard.h"
#include "support/CurrentLevel.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::LevelFixture;
using testing_support::resetCurrentLevel;
using testing_support::TempDir;
using testing_support::TestEngine;

namespace {

// Restores the state of the level being played, which a started level changes for the whole program.
class LevelStartTest : public ::testing::Test {
protected:
    void TearDown() override { resetCurrentLevel(); }

    TestEngine engine;
};

ObjectiveGamePlayMode* modeOf(engine::World& world) {
    return world.findComponent<ObjectiveGamePlayMode>().get();
}

// Drags every gear onto each of its neighbours in turn until one swap stands.
bool playOneMove(TestEngine& engine, ObjectiveGamePlayMode& mode) {
    const int before = mode.getCurrentMoves();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            for (auto [toRow, toColumn] : {std::pair{row + 1, column}, {row, column + 1}}) {
                if (toRow > 7 || toColumn > 7) {
                    continue;
                }
                const auto from = LevelFixture::cellCentre(row, column);
                const auto to = LevelFixture::cellCentre(toRow, toColumn);
                engine.press(from);
                engine.step();
                engine.move(to);
                engine.step();
                engine.release(to);
                engine.step();
                if (mode.getCurrentMoves() != before) {
                    return true;
                }
            }
        }
    }
    return false;
}

TEST_F(LevelStartTest, ALevelStartedHeadlessRunsItsClockAndCountsMoves) {
    ASSERT_TRUE(app::startLevel(engine.engine(), 12, Control::DRAG));
    EXPECT_EQ(LevelManager::levelType, LevelType::NUMBER_MATCH);
    auto* mode = modeOf(engine.world());
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->getGameControl(), Control::DRAG);
    const int moves = mode->getCurrentMoves();
    const int seconds = mode->getCurrentTimer();

    engine.stepSeconds(3.5f);  // past the board-type notice and the first scan
    EXPECT_LE(mode->getCurrentTimer(), seconds - 3);
    engine.stepUntil([&] {
        auto* played = modeOf(engine.world());
        return played != nullptr && played->canClick;
    });

    ASSERT_TRUE(playOneMove(engine, *mode));
    EXPECT_EQ(mode->getCurrentMoves(), moves - 1);
    EXPECT_GE(mode->getCurrentScore() + mode->getMoveScore(), 30);
}

TEST_F(LevelStartTest, TheSummaryDescribesTheLevelAndItsBoard) {
    ASSERT_TRUE(app::startLevel(engine.engine(), 25, Control::TOUCH));
    engine.stepSeconds(2.0f);

    auto summary = nlohmann::json::parse(app::levelSummary(engine.engine()));

    EXPECT_EQ(summary["level"], 25);
    EXPECT_EQ(summary["levelType"], "COLOR_AND_NUMBER_MATCH");
    EXPECT_EQ(summary["result"], "playing");
    EXPECT_EQ(summary["score"].get<int>(),
              summary["currentScore"].get<int>() + summary["moveScore"].get<int>());
    ASSERT_EQ(summary["board"].size(), 8u);
    for (const auto& row : summary["board"]) {
        ASSERT_EQ(row.size(), 8u);
        for (const auto& cell : row) {
            ASSERT_TRUE(cell.is_array()) << "a settled board is full";
            EXPECT_GE(cell[0].get<int>(), 0);
            EXPECT_LE(cell[0].get<int>(), 9);
            EXPECT_GE(cell[1].get<int>(), 1);
            EXPECT_LE(cell[1].get<int>(), 9);
        }
    }
}

TEST_F(LevelStartTest, ALevelOutsideOneToThirtyIsRefusedWithAMessage) {
    EXPECT_FALSE(app::startLevel(engine.engine(), 31, std::nullopt));
    EXPECT_TRUE(engine.log().contains("there is no level 31; levels go from 1 to 30"));
    EXPECT_EQ(modeOf(engine.world()), nullptr);
}

// Lives 0, stored with a refill period that has just begun, so that nothing comes back at the start.
void storeNoLives(TestEngine& test) {
    test.engine().prefs().setInt("Lives", 0);
    PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kLifeUpdateTime, test.engine().clock().now());
}

// At 0 lives the map refuses a level, and so do --level and --autoplay: a level played without a life
// would be a loss that costs nothing.
TEST_F(LevelStartTest, NoLevelStartsWithoutALife) {
    storeNoLives(engine);
    std::string why;
    EXPECT_FALSE(app::startLevel(engine.engine(), 4, std::nullopt, app::LifeRule::NeedsALife, &why));
    EXPECT_EQ(why, "no lives left to start level 4; the next one comes in 15:00");
    EXPECT_EQ(modeOf(engine.world()), nullptr);
}

// The in-level screens of --open stand over level 1 without a life; the loss of "failed" cannot go below 0.
TEST_F(LevelStartTest, ALossAtZeroLivesLeavesZero) {
    storeNoLives(engine);
    ASSERT_TRUE(app::startLevel(engine.engine(), 1, std::nullopt, app::LifeRule::Showcase));
    modeOf(engine.world())->loadGameOverUI();
    EXPECT_EQ(LifeCounter::getInstance()->lives(), 0);
    EXPECT_EQ(engine.engine().prefs().getInt("Lives"), 0);
}

// --open level=N without a life meets the map's own answer: here the math quiz, open on a fresh store.
TEST_F(LevelStartTest, OpeningALevelWithoutALifeShowsTheMapsAnswer) {
    storeNoLives(engine);
    app::registerHomeScene(engine.engine());
    engine.engine().scenes().loadNow(app::kHomeSceneIndex);
    app::findOpenTarget("level=5")->open(engine.engine());
    engine.step(30);
    EXPECT_EQ(modeOf(engine.world()), nullptr);
    EXPECT_TRUE(engine.world().findComponent<MathGameBoard>());
}

TEST(LevelStartAutoplay, TheBotDoesNotPlayWithoutALife) {
    TempDir data;
    {
        TestEngine setup(1, data.path());
        // The play reads the system's clock.
        setup.clock().set(engine::SystemClock().now());
        storeNoLives(setup);
    }
    app::PlaySettings settings;
    settings.level = 3;
    settings.dataDir = data.path();
    std::string error;
    EXPECT_FALSE(app::playLevel(settings, error));
    EXPECT_NE(error.find("no lives left to start level 3"), std::string::npos) << error;
    resetCurrentLevel();
}

// The game binary itself, as a level designer runs it.
std::string run(const std::string& arguments, int& status) {
    const std::string command = std::string(GEARWORK_BINARY) + " " + arguments + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
        output += buffer.data();
    }
    status = pipe ? pclose(pipe.release()) : -1;
    return output;
}

TEST(LevelCommandTest, TheSummaryLineComesWhenTheRunEnds) {
    TempDir data;
    int status = 0;
    const std::string output =
        run("--headless --frames 300 --level 3 --control drag --summary --data-dir " + data.path().string(),
            status);
    ASSERT_EQ(status, 0) << output;
    const auto line = output.substr(output.rfind('{'));
    auto summary = nlohmann::json::parse(line);
    EXPECT_EQ(summary["level"], 3);
    EXPECT_EQ(summary["levelType"], "COLOR_MATCH");
    EXPECT_TRUE(summary["mode"] == "TARGET_MODE" || summary["mode"] == "OBJECTIVE_MODE");
    EXPECT_EQ(summary["lives"], 5);
    EXPECT_TRUE(summary.contains("movesLeft"));
    EXPECT_TRUE(summary.contains("timeLeft"));
    EXPECT_TRUE(summary["canClick"].is_boolean());
}

TEST(LevelCommandTest, BadLevelOptionsAreRefusedWithAClearMessage) {
    struct Case {
        const char* arguments;
        const char* message;
    };
    for (const Case& bad : {Case{"--level 0", "--level takes a level number from 1 to 30, not \"0\""},
                            Case{"--level x", "--level takes a level number from 1 to 30, not \"x\""},
                            Case{"--level 2 --control mouse", "--control takes touch or drag, not \"mouse\""},
                            Case{"--summary", "--summary goes with --level N"}}) {
        int status = 0;
        const std::string output = run(std::string("--headless ") + bad.arguments, status);
        EXPECT_NE(status, 0) << bad.arguments;
        EXPECT_NE(output.find(bad.message), std::string::npos) << output;
    }
}

}  // namespace
