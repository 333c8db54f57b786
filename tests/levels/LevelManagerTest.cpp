/*
 * Launches levels through LevelManager's static operations inside a test engine and looks at what
 * a launch leaves behind: the static record of number, type, mode and control, the log lines, and
 * the game play mode object with its board and resolvers. LevelSetup's data and LevelManager's
 * record belong to the process, not to a test, so the fixture resets both before and after each
 * one. The world and its log come with the fixture's own engine and start anew.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/GearTemplates.h"
#include "assist/HintResolver.h"
#include "assist/ReshuffleResolver.h"
#include "assist/TimeCounter.h"
#include "assist/TimeCounterScheduler.h"
#include "board/BoardController.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "support/CurrentLevel.h"
#include "support/TestEngine.h"

using testing_support::resetCurrentLevel;
using testing_support::TestEngine;

namespace {

// Launches on the real level file, with the gear templates and the seconds clock a level needs.
class LevelManagerTest : public ::testing::Test {
protected:
    // Reloading and resetting come first, so that a level launched by an earlier test cannot show
    // through. The TimeCounter added here is the clock that tests reach through
    // TimeCounter::getInstance().
    LevelManagerTest() {
        LevelSetup::getInstance().reload();
        resetCurrentLevel();
        app::registerGearTemplates(test.engine().resources());
        test.world().createObject("TimeCounter")->addComponent<TimeCounter>();
    }
    // Resets again for tests of other suites that run later in the same process.
    ~LevelManagerTest() override {
        LevelSetup::getInstance().reload();
        resetCurrentLevel();
    }

    // Counts by name among the root objects, so a mode left over from an earlier launch would show
    // as 2.
    int modeObjects() {
        int count = 0;
        for (auto& root : test.world().roots()) {
            count += root->name() == "IGamePlayMode" ? 1 : 0;
        }
        return count;
    }
    engine::Ref<ObjectiveGamePlayMode> mode() { return test.world().findComponent<ObjectiveGamePlayMode>(); }
    // The index of the first log line with this text, or -1.
    long logLine(const std::string& text) {
        // The whole text must match, including the blank that " level number = 7" begins with. An
        // index is returned rather than a yes or no, so that a test can compare the order of two
        // lines.
        const auto& lines = test.log().lines();
        auto found =
            std::find_if(lines.begin(), lines.end(), [&](const auto& line) { return line.text == text; });
        return found == lines.end() ? -1 : found - lines.begin();
    }

    TestEngine test;
};

TEST_F(LevelManagerTest, LaunchLogsTheLevelAndItsModeAndCreatesOneGamePlayModeWithItsResolvers) {
    ASSERT_TRUE(LevelManager::loadLevel(7, Control::TOUCH));

    const long number = logLine(" level number = 7");
    const long modeLine = logLine("mode = OBJECTIVE_MODE");  // level 7 is an objective level in the file
    // Both lines must be found before their order is compared: a missing number line, at -1, would
    // otherwise pass as earlier.
    ASSERT_GE(number, 0);
    ASSERT_GE(modeLine, 0);
    EXPECT_LT(number, modeLine);
    EXPECT_EQ(modeObjects(), 1);
    auto gamePlayMode = mode();
    ASSERT_TRUE(gamePlayMode);
    EXPECT_EQ(gamePlayMode->getGameControl(), Control::TOUCH);
    EXPECT_EQ(gamePlayMode->getBoardSize(), 8);
    ASSERT_TRUE(gamePlayMode->boardController);
    // A board of size 8 is filled completely: 8 * 8 = 64 gears.
    EXPECT_EQ(gamePlayMode->boardController->getAllGears().size(), 64u);

    // Both resolvers count on objects of their own under the level's object.
    auto& levelObject = gamePlayMode->object();
    auto hint = levelObject.findChild("HintResolverCountdown");
    auto reshuffle = levelObject.findChild("ReshuffleResolverCountdown");
    ASSERT_TRUE(hint);
    ASSERT_TRUE(reshuffle);
    auto hintCountdown = hint->getComponent<TimeCounterScheduler>();
    auto reshuffleCountdown = reshuffle->getComponent<TimeCounterScheduler>();
    ASSERT_TRUE(hintCountdown);
    ASSERT_TRUE(reshuffleCountdown);
    EXPECT_FLOAT_EQ(hintCountdown->thresholdTime, 5.0f);
    EXPECT_FLOAT_EQ(reshuffleCountdown->thresholdTime, 0.7f);
}

TEST_F(LevelManagerTest, TheFirstScanOfALaunchedLevelLeadsToAHintCountdown) {
    ASSERT_TRUE(LevelManager::loadLevel(7, Control::DRAG));
    // The first quiet scan raises the match-completed event, which the hint resolver answers by counting.
    test.stepSeconds(1.0f);
    auto countdown = mode()->object().findChild("HintResolverCountdown");
    ASSERT_TRUE(countdown);
    auto scheduler = countdown->getComponent<TimeCounterScheduler>();
    ASSERT_TRUE(scheduler);
    // The countdown object exists from the launch on, so finding it proves little; a time above
    // zero shows that it has been started.
    EXPECT_GT(scheduler->currentTime, 0.0f);
}

struct TypedLaunch {
    const char* name;
    // The lambdas put into this field pick one overload: loadNumberLevel also takes a LevelMode in
    // place of the number.
    std::function<bool(Control, int)> launch;
    LevelType expectedType;
};

// LevelManagerTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TypedLaunchTest : public LevelManagerTest, public ::testing::WithParamInterface<TypedLaunch> {};

// All three operations launch level 15, so a type derived from the number could match only one of
// the three expectations.
TEST_P(TypedLaunchTest, TheTypeComesFromTheOperationNotFromTheNumber) {
    ASSERT_TRUE(GetParam().launch(Control::DRAG, 15));
    EXPECT_EQ(LevelManager::levelType, GetParam().expectedType);
    EXPECT_EQ(LevelManager::levelNumber, 15);
    EXPECT_EQ(LevelManager::gameControl, Control::DRAG);
    EXPECT_EQ(mode()->getGameControl(), Control::DRAG);
    EXPECT_GE(logLine(" level number = 15"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, TypedLaunchTest,
    ::testing::Values(
        TypedLaunch{"Color", [](Control c, int n) { return LevelManager::loadColorLevel(c, n); },
                    LevelType::COLOR_MATCH},
        TypedLaunch{"Number", [](Control c, int n) { return LevelManager::loadNumberLevel(c, n); },
                    LevelType::NUMBER_MATCH},
        TypedLaunch{"NumberAndColor",
                    [](Control c, int n) { return LevelManager::loadNumberAndColorLevel(c, n); },
                    LevelType::COLOR_AND_NUMBER_MATCH}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(LevelManagerTest, ModeVariantsStartLevelOneAndTheFileDecidesTheMode) {
    // Starts from 9 so that the 1 below can only have been set by the launch.
    LevelManager::levelNumber = 9;
    // Asks for the objective mode on purpose, against the file, to show that the argument does not
    // win.
    ASSERT_TRUE(LevelManager::loadNumberLevel(Control::TOUCH, LevelMode::OBJECTIVE_MODE));
    EXPECT_EQ(LevelManager::levelNumber, 1);
    EXPECT_EQ(LevelManager::levelType, LevelType::NUMBER_MATCH);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::TARGET_MODE);  // level 1 is a target level
}

TEST_F(LevelManagerTest, RelaunchPlaysTheSameLevelWithTheSameControlAndType) {
    ASSERT_TRUE(LevelManager::loadNumberLevel(Control::DRAG, 12));
    // The old mode must be gone before the relaunch, or modeObjects() would count it beside the
    // new one.
    mode()->object().destroy();
    test.step();
    LevelSetup::getInstance().reload();  // as the result screens do

    // Without arguments the launch goes by the static record of the previous one: 12, NUMBER_MATCH
    // and DRAG. Reloading LevelSetup must leave that record alone.
    ASSERT_TRUE(LevelManager::loadLevel());
    EXPECT_EQ(LevelManager::levelNumber, 12);
    EXPECT_EQ(LevelManager::levelType, LevelType::NUMBER_MATCH);
    EXPECT_EQ(mode()->getGameControl(), Control::DRAG);
    EXPECT_EQ(modeObjects(), 1);
}

TEST_F(LevelManagerTest, ALaunchLetsAPausedClockCountAgain) {
    TimeCounter::getInstance()->canCount = false;
    ASSERT_TRUE(LevelManager::loadLevel(3, Control::TOUCH));
    EXPECT_TRUE(TimeCounter::getInstance()->canCount);
}

TEST_F(LevelManagerTest, TheQuietLaunchWritesNeitherLogLineNorTouchesTheClock) {
    TimeCounter::getInstance()->canCount = false;
    // The overload with the mode between number and control is the quiet one. The mode given here
    // is again overruled by the file.
    ASSERT_TRUE(LevelManager::loadLevel(4, LevelMode::TARGET_MODE, Control::TOUCH));
    EXPECT_FALSE(TimeCounter::getInstance()->canCount);
    EXPECT_LT(logLine(" level number = 4"), 0);
    EXPECT_EQ(modeObjects(), 1);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::OBJECTIVE_MODE);  // still read from the file
}

TEST_F(LevelManagerTest, ALevelTheFileLacksLaunchesNothingAndSaysSo) {
    // 31 is one past the last level. The launch reports this by returning false and by a log line,
    // and creates no mode object.
    EXPECT_FALSE(LevelManager::loadLevel(31, Control::TOUCH));
    EXPECT_EQ(modeObjects(), 0);
    EXPECT_GE(logLine("loadLevel: level 31 is not in the level file; nothing was launched"), 0);
    test.step(3);  // and nothing breaks afterwards
}

}  // namespace
