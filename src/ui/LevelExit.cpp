/*
 * Sends each way out of a level to the session when the ref still holds one, and otherwise to a
 * fallback built on LevelManager. The fallbacks go through toHome or relaunch, which drop the
 * cached level before loading.
 */
#include "ui/LevelExit.h"

#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"

void LevelExit::forgetLevel() {
    LevelSetup::getInstance().reload();
}

void LevelExit::toHome(HomeRequest request) {
    forgetLevel();
    LevelManager::reloadScene(kHomeScene, request);
}

bool LevelExit::relaunch() {
    forgetLevel();
    return LevelManager::loadLevel();
}

// Either branch passes its own result on, so the caller learns of a failed start the same way with
// or without a session.
bool LevelExit::retry(const engine::Ref<LevelExits>& exits) {
    if (auto* session = exits.get()) {
        return session->retryLevel();
    }
    return relaunch();
}

void LevelExit::home(const engine::Ref<LevelExits>& exits) {
    if (auto* session = exits.get()) {
        session->goHome();
    } else {
        toHome();
    }
}

void LevelExit::levelFromMap(const engine::Ref<LevelExits>& exits, int levelNumber) {
    if (auto* session = exits.get()) {
        session->openLevelFromMap(levelNumber);
    } else {
        toHome(HomeRequest::level(levelNumber));
    }
}

void LevelExit::mathQuiz(const engine::Ref<LevelExits>& exits) {
    if (auto* session = exits.get()) {
        session->openMathQuiz();
    } else {
        toHome(HomeRequest::mathQuiz());
    }
}
