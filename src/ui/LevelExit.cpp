/*
 * Both exits reload the shared LevelSetup before handing over to LevelManager, whose result
 * relaunch() passes on.
 */
#include "ui/LevelExit.h"

#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"

void LevelExit::forgetLevel() {
    LevelSetup::getInstance().reload();
}

void LevelExit::toHome() {
    forgetLevel();
    LevelManager::reloadScene(kHomeScene);
}

bool LevelExit::relaunch() {
    forgetLevel();
    return LevelManager::loadLevel();
}
