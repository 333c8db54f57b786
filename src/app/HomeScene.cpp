#include "app/HomeScene.h"

#include "ads/AdsManager.h"
#include "app/AchievementCatalogue.h"
#include "app/GameResources.h"
#include "app/HomeBackKey.h"
#include "app/MathTemplates.h"
#include "assist/TimeCounter.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "levels/LevelManager.h"
#include "levels/LevelMap.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "session/LevelSession.h"

namespace app {

namespace {

// The scene carries every single instance; on a return home the copies see the first ones alive and remove
// themselves. The progress store comes first: it writes the defaults that the others read.
void buildHome(engine::World& world) {
    auto& resources = engine::Engine::current().resources();
    registerGameResources(resources);

    world.createObject("PlayerPrefsManager")->addComponent<PlayerPrefsManager>();
    world.createObject("LifeCounter")->addComponent<LifeCounter>();
    world.createObject("TimeCounter")->addComponent<TimeCounter>();
    world.createObject("AdsManager")->addComponent<AdsManager>();
    // The achievements manager is made afresh with each load of the scene and reloads its file.
    addAchievementManager(*world.createObject("Achievements"));

    auto screen = resources.instantiate("LevelMapScreen");
    if (auto map = screen ? screen->getComponent<LevelMap>() : nullptr) {
        addHomeBackKey(*map);
        // Read when the quiz opens, after this scene's single instances have taken their places.
        map->mathQuizOpener = [] { openMathQuiz(engine::Engine::current()); };
    }
}

}  // namespace

void registerHomeScene(engine::Engine& engine) {
    engine.scenes().add(kHomeSceneIndex, kHomeScene, buildHome);
    // The launcher on the map starts a level through the level session, which stands above it.
    LevelManager::starter = &LevelSession::startFromLauncher;
}

}  // namespace app
