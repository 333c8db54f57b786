/*
 * Runs the tile demo's scenes in a test engine and checks what GameManager, GUIManager and
 * SFXManager do across them: the fade back to the menu, the single manager that outlives a scene
 * change, the stored best score and the sound clips. The fixture listens to scene loads, so a test
 * can compare the order of scenes, and how black the screen was at each load, after the fact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TileDemoScenes.h"
#include "engine/Backend.h"
#include "engine/Button.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "support/TestEngine.h"
#include "tiledemo/GUIManager.h"
#include "tiledemo/GameManager.h"
#include "tiledemo/SFXManager.h"

namespace {

class DemoScenes : public ::testing::Test {
protected:
    void SetUp() override {
        app::registerTileDemoScenes(test.engine());
        // The listener is added before a test loads its first scene, so that load is recorded as
        // well. The alpha is read during the load because the fade moves on afterwards. Without a
        // manager or fader no alpha is stored, so the two lists can differ in length.
        test.engine().scenes().onSceneLoaded.add(this, "record", [this](const engine::Scene& scene) {
            loaded.push_back(scene.name);
            if (auto* manager = GameManager::instance.get(); manager && manager->faderImg) {
                faderAlphaAtLoad.push_back(manager->faderImg->color.a);
            }
        });
    }
    // The key is queued, and the one step lets the scene see it.
    void escape() {
        test.engine().input().queueKey(engine::Key::Escape);
        test.step();
    }
    // The pointer belongs to the active scene's name. Callers wrap it in a string, which compares
    // the letters and not the addresses.
    const char* activeScene() { return test.engine().scenes().active()->name.c_str(); }

    testing_support::TestEngine test;
    std::vector<std::string> loaded;
    std::vector<float> faderAlphaAtLoad;
};

TEST_F(DemoScenes, EscapeReturnsToTheMenuOnceBehindAFade) {
    app::openTileDemo(test.engine());
    test.step();
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->CurrentSceneName(), "TileBoard");

    escape();
    EXPECT_TRUE(GameManager::instance->returning());
    EXPECT_TRUE(GameManager::instance->faderObj->activeSelf()) << "the fade to black has begun";
    // A second Escape during the return must not start another load; the list of loaded scenes
    // below shows it.
    escape();
    ASSERT_TRUE(test.stepUntil([this] { return std::string(activeScene()) == "Menu"; }, 300));
    // A third one arrives just after the menu has loaded, when the fade back may still be running.
    escape();
    test.stepSeconds(2.0f);

    EXPECT_EQ(loaded, (std::vector<std::string>{"TileBoard", "Menu"}));
    // One alpha for each load, with index 1 belonging to the menu. The size is asserted first
    // because the next line indexes the list.
    ASSERT_EQ(faderAlphaAtLoad.size(), 2u);
    EXPECT_GE(faderAlphaAtLoad[1], 1.0f) << "the menu appears once the screen is black";
    EXPECT_EQ(GameManager::instance->CurrentSceneName(), "Menu");
    EXPECT_FALSE(GameManager::instance->returning());
    EXPECT_FALSE(GameManager::instance->faderObj->activeSelf()) << "the fade back has ended";
    EXPECT_LE(GameManager::instance->faderImg->color.a, 0.0f);
}

TEST_F(DemoScenes, EscapeOnTheMenuDoesNothing) {
    test.engine().scenes().loadNow("Menu");
    test.step();
    escape();
    test.stepSeconds(1.0f);
    // A return from here would have loaded the menu a second time.
    EXPECT_EQ(loaded, (std::vector<std::string>{"Menu"}));
    EXPECT_FALSE(GameManager::instance->returning());
}

TEST_F(DemoScenes, PlayButtonLoadsTheBoardAndTheSceneChangerStaysOne) {
    test.engine().scenes().loadNow("Menu");
    test.step();
    // Kept as an address, to show later that the same object is still the instance after the board
    // scene has loaded.
    auto* first = GameManager::instance.get();
    auto play = test.world().find("Play");
    ASSERT_TRUE(play);
    test.tap(play->position().xy());
    ASSERT_TRUE(test.stepUntil([this] { return std::string(activeScene()) == "TileBoard"; }, 300));
    test.step();
    EXPECT_EQ(GameManager::instance.get(), first);
    EXPECT_EQ(test.world().findComponents<GameManager>(true).size(), 1u)
        << "the board scene's own copy removed itself";
    EXPECT_TRUE(test.world().find("Board"));
}

// The best score put in the preferences, the text the panel should show for it, and the value the
// preferences should hold afterwards.
struct Best {
    int stored;
    const char* text;
    int storedAfter;
};

class GameOverPanel : public DemoScenes, public ::testing::WithParamInterface<Best> {};

TEST_P(GameOverPanel, ShowsTheStoredBest) {
    // Stored before the scene opens, so the managers find it whether they read it at the start or
    // at the end of the game.
    test.engine().prefs().setInt("HighScore", GetParam().stored);
    app::openTileDemo(test.engine());
    test.step();
    ASSERT_TRUE(GUIManager::instance);
    // No move was made, so the game ends with a score of 0.
    GUIManager::instance->GameOver();
    EXPECT_TRUE(GameManager::instance->gameOver);
    EXPECT_TRUE(GUIManager::instance->gameOverPanel->activeSelf());
    EXPECT_EQ(GUIManager::instance->highScoreTxt->text, GetParam().text);
    EXPECT_EQ(GUIManager::instance->yourScoreTxt->text, "0");
    EXPECT_EQ(test.engine().prefs().getInt("HighScore"), GetParam().storedAfter);
}

// With a score of 0, a stored 7 stays the best. A stored 0 is equalled but not beaten, so the text
// does not say "New". A stored -3 is beaten, so 0 is shown as new and written back.
INSTANTIATE_TEST_SUITE_P(Stored, GameOverPanel,
                         ::testing::Values(Best{0, "Best: 0", 0}, Best{7, "Best: 7", 7},
                                           Best{-3, "New Best: 0", 0}));

TEST_F(DemoScenes, SoundsPlayInTheOrderOfTheirClips) {
    app::openTileDemo(test.engine());
    test.step();
    ASSERT_TRUE(SFXManager::instance);
    SFXManager::instance->PlaySFX(SFXManager::Clip::Clear);
    SFXManager::instance->PlaySFX(SFXManager::Clip::Select);
    SFXManager::instance->PlaySFX(SFXManager::Clip::Swap);
    std::vector<std::string> played;
    // The history lists clips in the order they were played, so this ties each enum value to its
    // clip name.
    for (const auto& sound : test.engine().backend().audio().history()) {
        played.push_back(sound.clip);
    }
    EXPECT_EQ(played, (std::vector<std::string>{"TileClear", "TileSelect", "TileSwap"}));
}

}  // namespace
