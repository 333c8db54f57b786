/*
 * Searches the world for the components of the screens that stop play, then for the game-play
 * mode, and hands out the HUD only when the first four are absent and the mode is present.
 */
#include "app/LevelInPlay.h"

#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/HelpScreen.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

namespace app {

engine::Ref<UIHandler> levelInPlay(const engine::World& world) {
    if (world.findComponent<PauseUI>() || world.findComponent<HelpScreen>() ||
        world.findComponent<GameCompletedUIHandler>() || world.findComponent<GameOverUIHandler>() ||
        !world.findComponent<ObjectiveGamePlayMode>()) {
        return {};
    }
    return world.findComponent<UIHandler>();
}

}  // namespace app
