#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "achievements/AchievementManager.h"
#include "ads/AdsManager.h"
#include "app/GearTemplates.h"
#include "app/HudTemplates.h"
#include "app/PauseTemplates.h"
#include "app/ResultTemplates.h"
#include "assist/TimeCounter.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/HomeRequest.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "support/TestEngine.h"
#include "ui/RunServices.h"

namespace screen_test {

// A headless game with the services of the home scene (progress store, lives, seconds clock), the screens'
// templates, and a stand-in home scene whose loads the tests can see. It puts the program-wide state back
// when it goes: the current level, the pending request, the clock's flag, the board's flag and the level
// reader's cached level.
class ScreenTest : public ::testing::Test {
protected:
    static constexpr std::string_view kHomeMarker = "HomeSceneMarker";

    ScreenTest()
        : levelNumber_(LevelManager::levelNumber),
          levelMode_(LevelManager::levelMode),
          levelType_(LevelManager::levelType),
          control_(LevelManager::gameControl) {
        LevelSetup::getInstance().reload();
        auto& resources = test.engine().resources();
        app::registerGearTemplates(resources);
        app::registerResultTemplates(resources);
        test.engine().scenes().add(
            0, "Home", [](engine::World& world) { world.createObject(std::string(kHomeMarker)); });
        test.world().createObject("PlayerPrefsManager")->addComponent<PlayerPrefsManager>();
        test.world().createObject("LifeCounter")->addComponent<LifeCounter>();
        test.world().createObject("TimeCounter")->addComponent<TimeCounter>();
        test.step();
    }

    ~ScreenTest() override {
        LevelSetup::getInstance().reload();
        LevelManager::levelNumber = levelNumber_;
        LevelManager::levelMode = levelMode_;
        LevelManager::levelType = levelType_;
        LevelManager::gameControl = control_;
    }

    // The HUD over the level, and the pause and help screens it opens.
    void registerInLevelScreens() {
        auto& resources = test.engine().resources();
        app::registerHudTemplates(resources);
        app::registerPauseTemplates(resources);
    }

    engine::PreferenceStore& prefs() { return test.engine().prefs(); }
    LifeCounter& lives() { return *LifeCounter::getInstance(); }
    // What a level session hands its result screens: the run's lives, achievements and adverts.
    static RunServices services() {
        return RunServices{TimeCounter::getInstance(), LifeCounter::getInstance(),
                           AchievementManager::getInstance(), AdsManager::getInstance()};
    }

    bool homeSceneLoaded() { return static_cast<bool>(test.world().find(kHomeMarker)); }
    // What the last scene load asked the home scene to open: -2 nothing, -1 the math quiz, n level n.
    int homeRequest() {
        const auto* request = std::any_cast<HomeRequest>(&test.engine().scenes().argument());
        return request ? request->levelToLoadFromGameComplete : HomeRequest::kNothing;
    }

    // Reads a level into the reader's cache, as the level map does when the player picks it.
    std::shared_ptr<LevelData> cacheLevel(int level) {
        auto data = LevelSetup::getInstance().getLevelData(level);
        EXPECT_TRUE(data) << "level " << level << " is not in the level file";
        return data;
    }
    // True when the reader no longer holds that record: the next read makes a new one.
    static bool forgotten(const std::shared_ptr<LevelData>& cached, int level) {
        return LevelSetup::getInstance().getLevelData(level) != cached;
    }

    engine::SceneObject& descendant(engine::SceneObject& root, std::string_view name) {
        auto found = root.findDescendant(name);
        if (!found) {
            ADD_FAILURE() << "no \"" << name << "\" under " << root.name();
            return root;
        }
        return *found;
    }
    std::string labelText(engine::SceneObject& root, std::string_view name) {
        auto label = descendant(root, name).getComponent<engine::Label>();
        return label ? label->text : std::string("<no label>");
    }
    engine::Button& button(engine::SceneObject& root, std::string_view name) {
        return *descendant(root, name).getComponent<engine::Button>();
    }
    // The player's tap on a widget, at its centre.
    void tapOn(engine::SceneObject& root, std::string_view name) {
        test.tap(descendant(root, name).position().xy());
    }

    testing_support::TestEngine test;

private:
    int levelNumber_;
    LevelMode levelMode_;
    LevelType levelType_;
    Control control_;
};

}  // namespace screen_test
