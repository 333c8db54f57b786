/*
 * Acts only when the app goes to the background: it asks for the HUD of a level in play and opens
 * the pause screen if there is one.
 */
#include "app/PauseWhenAway.h"

#include "app/LevelInPlay.h"
#include "engine/Engine.h"
#include "engine/World.h"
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
    if (auto hud = levelInPlay(object().world())) {
        hud->openPause();
    }
}

}  // namespace app
