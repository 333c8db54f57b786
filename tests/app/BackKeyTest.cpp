#include <gtest/gtest.h>

#include <string>

#include "app/HomeScene.h"
#include "app/TileDemoScenes.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelMap.h"
#include "support/TestEngine.h"
#include "tiledemo/GameManager.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

using testing_support::TestEngine;

namespace {

class BackKey : public ::testing::Test {
protected:
    BackKey() {
        app::registerHomeScene(test.engine());
        app::registerTileDemoScenes(test.engine());
        test.engine().scenes().loadNow(app::kHomeSceneIndex);
        test.step(2);
    }

    std::string scene() { return test.engine().scenes().active()->name; }
    LevelMap& map() { return *test.world().findComponent<LevelMap>(true); }
    void pressButton(engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        test.tap(object->position().xy());
    }
    void back() {
        test.engine().input().queueKey(engine::Key::Escape);
        test.step(2);
    }

    TestEngine test;
};

// The tile-swap demo is a trip out of the gear game and back: it opens on its menu, which says how to play
// it; its Escape leads back to that menu, whose button leads home, where the back key belongs to the gear
// game again.
TEST_F(BackKey, TheTileDemoLeadsBackToTheGearGame) {
    pressButton(map().mainPanel->findChild("TileSwap").get());
    ASSERT_TRUE(test.stepUntil([&] { return scene() == GameManager::kMenuScene; }, 300));
    test.step(60);
    auto menu = test.world().find("MenuCanvas");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->findChild("Help")) << "the demo's instructions show on the way in";
    pressButton(menu->findChild("Play").get());
    ASSERT_TRUE(test.stepUntil([&] { return scene() == app::kTileBoardScene; }, 300));
    back();
    ASSERT_TRUE(test.stepUntil([&] { return scene() == GameManager::kMenuScene; }, 300));
    test.step(60);

    auto gearGame = test.world().find("MenuCanvas");
    ASSERT_TRUE(gearGame);
    pressButton(gearGame->findChild("GearGame").get());
    ASSERT_TRUE(test.stepUntil([&] { return scene() == app::kHomeScene; }, 300));
    EXPECT_FALSE(GameManager::instance);

    back();
    test.step(60);
    EXPECT_EQ(scene(), app::kHomeScene) << "the home screen's back key stays in the gear game";
    EXPECT_TRUE(map().mainPanel->activeInHierarchy());
}

// Over a level, under the pause screen or not, the back key drops the level and shows the home screen.
TEST_F(BackKey, LeavesALevelForTheHomeScreen) {
    for (bool paused : {false, true}) {
        pressButton(map().mainPanel->findChild("Play").get());
        test.step(2);
        pressButton(&map().levelBtns[0]->object());
        ASSERT_TRUE(
            test.stepUntil([&] { return static_cast<bool>(test.world().findComponent<UIHandler>()); }));
        test.stepSeconds(1);
        if (paused) {
            test.world().findComponent<UIHandler>()->openPause();
            test.step(2);
            ASSERT_TRUE(test.world().findComponent<PauseUI>());
        }
        back();
        EXPECT_FALSE(test.world().findComponent<ObjectiveGamePlayMode>()) << paused;
        EXPECT_FALSE(test.world().findComponent<PauseUI>()) << paused;
        EXPECT_TRUE(map().mainPanel->activeInHierarchy()) << paused;
        EXPECT_EQ(scene(), app::kHomeScene);
    }
}

}  // namespace
