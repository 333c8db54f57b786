/*
 * Applies the stored choices once at start, then watches each update for the full-screen key and
 * flips the choice through the same setter that the settings toggle uses.
 */
#include "app/PlayerChoicesKeeper.h"

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "levels/PlayerChoices.h"

namespace app {

void PlayerChoicesKeeper::startOn(engine::Engine& engine) {
    player_choices::apply(engine);
    auto keeper = engine.world().createObject("PlayerChoices");
    keeper->setSurvivesSceneLoad(true);
    keeper->addComponent<PlayerChoicesKeeper>();
}

void PlayerChoicesKeeper::onUpdate() {
    if (engine::Engine::current().input().keyPressed(engine::Key::FullScreen)) {
        player_choices::setFullScreen(!player_choices::fullScreen());
    }
}

}  // namespace app
