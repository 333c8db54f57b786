/*
 * Checks that each named screen can be opened straight from the home scene and then stays up. A
 * table pairs a name, looked up with findOpenTarget, with a condition on the world that holds once
 * that screen shows. One parameterized test builds a new engine for each row, loads the home
 * scene, opens the target, steps until the condition holds and tests it again a few seconds later.
 * A separate test covers level names that must not be found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "achievements/AchievementUI.h"
#include "app/HomeScene.h"
#include "app/OpenTargets.h"
#include "app/TileDemoScenes.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/LevelMap.h"
#include "levels/LifeCounter.h"
#include "math/MathGameBoard.h"
#include "support/TestEngine.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/HelpScreen.h"
#include "ui/MegaGearBox.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

using testing_support::TestEngine;

namespace {

// The name is the key for the lookup, not part of the test's name, so it may contain characters
// such as the equals sign.
struct Screen {
    const char* name;
    // What the player sees once the screen is up.
    std::function<bool(engine::World&)> shown;
};

// GoogleTest prints a failing case's parameter with this; without it the report would show the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    return out << screen.name;
}

// Exactly one of the two panels may be up, so both shown or both hidden fails whichever is asked
// for. The null checks make it answer false, not crash, when polled before the map and its panels
// exist.
bool panelsShow(engine::World& world, bool mainPanel) {
    auto map = world.findComponent<LevelMap>(true);
    return map && map->mainPanel && map->levelMap && map->mainPanel->activeInHierarchy() == mainPanel &&
           map->levelMap->activeInHierarchy() == !mainPanel;
}

template <class T>
bool has(engine::World& world) {
    return static_cast<bool>(world.findComponent<T>());
}

class OpenScreens : public ::testing::TestWithParam<Screen> {};

// Each screen comes up from the home scene as the game starts it, and stays up for a few seconds.
TEST_P(OpenScreens, StartOnTheScreen) {
    // The order matters: scenes must be registered before the home scene can be loaded by index,
    // and the target opens from that loaded scene.
    TestEngine test;
    app::registerHomeScene(test.engine());
    app::registerTileDemoScenes(test.engine());
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    auto target = app::findOpenTarget(GetParam().name);
    ASSERT_TRUE(target);
    target->open(test.engine());
    // A screen may take many frames to come up, so it gets up to 600 steps. The second look after
    // three seconds catches one that appears and is then closed or replaced.
    ASSERT_TRUE(test.stepUntil([&] { return GetParam().shown(test.world()); }, 600));
    test.stepSeconds(3);
    EXPECT_TRUE(GetParam().shown(test.world()));
}

// Conditions name what must be gone as well as what must be there: "completed" and "failed"
// require the level's play mode to have left, while "pause" requires the level's interface to
// remain under it. "quiz" differs from "math" in also needing the main panel up.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenScreens,
    ::testing::Values(
        Screen{"main", [](engine::World& world) { return panelsShow(world, true); }},
        Screen{"map", [](engine::World& world) { return panelsShow(world, false); }},
        Screen{"level=5",
               [](engine::World& world) {
                   return has<ObjectiveGamePlayMode>(world) && has<UIHandler>(world) &&
                          LevelManager::levelNumber == 5;
               }},
        Screen{"level=25",
               [](engine::World& world) {
                   return has<ObjectiveGamePlayMode>(world) && LevelManager::levelNumber == 25;
               }},
        Screen{"pause", [](engine::World& world) { return has<PauseUI>(world) && has<UIHandler>(world); }},
        Screen{"completed",
               [](engine::World& world) {
                   return has<GameCompletedUIHandler>(world) && !has<ObjectiveGamePlayMode>(world);
               }},
        Screen{"failed",
               [](engine::World& world) {
                   return has<GameOverUIHandler>(world) && !has<ObjectiveGamePlayMode>(world) &&
                          LifeCounter::getInstance()->lives() == 4;
               }},
        Screen{"chooser",
               [](engine::World& world) {
                   // The chooser stands over a running level, so the play mode must exist but take
                   // no clicks. It is tested for null before canClick is read.
                   auto mode = world.findComponent<ObjectiveGamePlayMode>();
                   return has<MegaGearBox>(world) && mode && !mode->canClick;
               }},
        Screen{"quiz",
               [](engine::World& world) { return has<MathGameBoard>(world) && panelsShow(world, true); }},
        Screen{"math", [](engine::World& world) { return has<MathGameBoard>(world); }},
        Screen{"achievements", [](engine::World& world) { return has<AchievementUI>(world); }},
        Screen{"help", [](engine::World& world) { return has<HelpScreen>(world); }},
        Screen{"tiles", [](engine::World&) {
                   return engine::Engine::current().scenes().active()->name == app::kTileBoardScene;
               }}));

// The names miss by a little: 0 and 31 lie just outside 1 to 30, "5x" has trailing text, "Level=5"
// differs only in case. Finding levels 1 and 30 shows that the lookup does not simply refuse
// everything.
TEST(OpenScreens, LevelNamesOutsideTheLevelsAreRefused) {
    for (const char* name : {"level=0", "level=31", "level=", "level=x", "level=5x", "level=-3", "level 5",
                             "level", "Level=5", "level=N", ""}) {
        EXPECT_FALSE(app::findOpenTarget(name)) << '"' << name << '"';
    }
    EXPECT_TRUE(app::findOpenTarget("level=1"));
    EXPECT_TRUE(app::findOpenTarget("level=30"));
}

}  // namespace
