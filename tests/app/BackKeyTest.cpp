#include <gtest/gtest.h>

#include <string>

#include "ads/AdsManager.h"
#include "app/HomeScene.h"
#include "app/SavingNotice.h"
#include "app/TileDemoScenes.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Resources.h"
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
        // As in the game: the saving notice stands over every screen, with a canvas of its own.
        app::SavingNotice::addTo(test.engine());
        // Adverts that load at once, so that a test can put a card up.
        test.engine().resources().setText(
            "ads", R"({"applicationId": "test-app", "interstitialUnitId": "test-interstitial",
                      "bannerUnitId": "test-banner", "online": true, "loadDelaySeconds": 0.5})");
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

// In a level the back key pauses and on the pause screen resumes: the level goes on either way.
TEST_F(BackKey, PausesALevelAndResumesIt) {
    pressButton(map().mainPanel->findChild("Play").get());
    test.step(2);
    pressButton(&map().levelBtns[0]->object());
    ASSERT_TRUE(test.stepUntil([&] { return static_cast<bool>(test.world().findComponent<UIHandler>()); }));
    test.stepSeconds(1);

    back();
    EXPECT_TRUE(test.world().findComponent<PauseUI>()) << "the back key opens the pause screen";
    EXPECT_TRUE(test.world().findComponent<ObjectiveGamePlayMode>());
    back();
    EXPECT_FALSE(test.world().findComponent<PauseUI>()) << "and on it resumes";
    EXPECT_TRUE(test.world().findComponent<ObjectiveGamePlayMode>()) << "the level goes on";
    EXPECT_EQ(scene(), app::kHomeScene);
}

// On the main panel the back key asks whether to quit; a second press, or "Keep playing", stays.
TEST_F(BackKey, AsksOnTheMainPanelWhetherToQuit) {
    auto question = map().object().findChild("QuitPanel");
    ASSERT_TRUE(question);
    EXPECT_FALSE(question->activeSelf());
    back();
    ASSERT_TRUE(question->activeSelf());
    back();
    EXPECT_FALSE(question->activeSelf()) << "a second press keeps playing";
    EXPECT_FALSE(test.engine().quitRequested());

    back();
    pressButton(question->findDescendant("Stay").get());
    test.step();
    EXPECT_FALSE(question->activeSelf());
    EXPECT_FALSE(test.engine().quitRequested());

    back();
    pressButton(question->findDescendant("Quit").get());
    test.step();
    EXPECT_TRUE(test.engine().quitRequested());
}

// A window game can also be left from the main panel by its button, which asks the same question.
TEST_F(BackKey, TheMainPanelsQuitButtonAsksTheSameQuestion) {
    auto question = map().object().findChild("QuitPanel");
    ASSERT_TRUE(question);
    pressButton(map().mainPanel->findChild("Quit").get());
    test.step();
    ASSERT_TRUE(question->activeSelf());
    EXPECT_FALSE(test.engine().quitRequested());
    pressButton(question->findDescendant("Quit").get());
    test.step();
    EXPECT_TRUE(test.engine().quitRequested());
}

// One press answers one screen: the Escape that closes an advert card leaves the screen under it as it was.
TEST_F(BackKey, ThePressThatClosesAnAdvertGoesNoFurther) {
    pressButton(map().mainPanel->findChild("Play").get());
    test.step(2);
    ASSERT_TRUE(map().levelMap->activeInHierarchy());
    test.stepSeconds(6.1f);  // the first interstitial has loaded
    ASSERT_NE(AdsManager::getInstance(), nullptr);
    AdsManager::getInstance()->ShowInterstitial();
    test.step();
    ASSERT_TRUE(test.world().find("HouseInterstitial"));

    back();
    EXPECT_FALSE(test.world().find("HouseInterstitial"));
    EXPECT_TRUE(map().levelMap->activeInHierarchy()) << "the map is still up";
    EXPECT_FALSE(map().mainPanel->activeInHierarchy());
    EXPECT_EQ(scene(), app::kHomeScene);
}

// Over the level map or the settings the back key keeps its old meaning: back to the main panel, no question.
TEST_F(BackKey, ElsewhereLeadsBackToTheMainPanel) {
    pressButton(map().mainPanel->findChild("Play").get());
    test.step(2);
    ASSERT_TRUE(map().levelMap->activeInHierarchy());
    back();
    EXPECT_TRUE(map().mainPanel->activeInHierarchy());
    EXPECT_FALSE(map().levelMap->activeInHierarchy());
    EXPECT_FALSE(map().object().findChild("QuitPanel")->activeSelf());

    pressButton(map().mainPanel->findChild("Settings").get());
    test.step(2);
    back();
    EXPECT_TRUE(map().mainPanel->activeInHierarchy());
    EXPECT_FALSE(map().object().findChild("SettingsPanel")->activeSelf());
    EXPECT_FALSE(map().object().findChild("QuitPanel")->activeSelf());
}

}  // namespace
