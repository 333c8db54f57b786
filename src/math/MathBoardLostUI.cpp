/*
 * Forgets the cached level before loading scene 0, so play starts from fresh data.
 */
#include "math/MathBoardLostUI.h"

#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "levels/LevelSetup.h"

void MathBoardLostUI::goHome() {
    LevelSetup::getInstance().reload();
    engine::Engine::current().scenes().load(0);
}
