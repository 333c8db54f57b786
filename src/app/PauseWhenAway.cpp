#include "app/PauseWhenAway.h"

#include "engine/Engine.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/HelpScreen.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

namespace app {

PauseWhenAway& PauseWhenAway::addTo(engine::Engine& engine) {
    auto root = engine.world().createObject("PauseWhenAway");
    root->setSurvivesSceneLoad(true);
    return root->addComponent<PauseWhenAway>();
}

void PauseWhenAway::onAppPause(bool paused) {
    if (!paused) {
        return;
    }
    engine::World& world = object().world();
    if (world.findComponent<PauseUI>() || world.findComponent<HelpScreen>() ||
        world.findComponent<GameCompletedUIHandler>() || world.findComponent<GameOverUIHandler>() ||
        !world.findComponent<ObjectiveGamePlayMode>()) {
        return;
    }
    if (auto hud = world.findComponent<UIHandler>()) {
        hud->openPause();
    }
}

}  // namespace app
