#include "levels/LevelManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/GearData.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "gameplay/Objective.h"
#include "levels/LevelSetup.h"

namespace {

const char* modeName(LevelMode mode) {
    return mode == LevelMode::OBJECTIVE_MODE ? "OBJECTIVE_MODE" : "TARGET_MODE";
}

// Generation draws from the level being played, as the level reader holds it.
std::optional<GearComposition> compositionOfCurrentLevel() {
    auto level = LevelSetup::getInstance().getLevelData(LevelManager::levelNumber);
    if (!level) {
        return std::nullopt;
    }
    return level->getGearComposition();
}

}  // namespace

// The typed launches differ only in the level type they set; a launch by mode always starts at level 1.
bool LevelManager::launchTyped(LevelType type, Control control, LevelMode mode) {
    levelType = type;
    levelNumber = 1;
    levelMode = mode;
    gameControl = control;
    return loadLevel();
}

bool LevelManager::launchTyped(LevelType type, Control control, int number) {
    levelType = type;
    levelNumber = number;
    gameControl = control;
    return loadLevel();
}

bool LevelManager::loadColorLevel(Control _gameControl, LevelMode _levelMode) {
    return launchTyped(LevelType::COLOR_MATCH, _gameControl, _levelMode);
}

bool LevelManager::loadColorLevel(Control _gameControl, int _levelNumber) {
    return launchTyped(LevelType::COLOR_MATCH, _gameControl, _levelNumber);
}

bool LevelManager::loadNumberLevel(Control _gameControl, LevelMode _levelMode) {
    return launchTyped(LevelType::NUMBER_MATCH, _gameControl, _levelMode);
}

bool LevelManager::loadNumberLevel(Control _gameControl, int _levelNumber) {
    return launchTyped(LevelType::NUMBER_MATCH, _gameControl, _levelNumber);
}

bool LevelManager::loadNumberAndColorLevel(Control _gameControl, LevelMode _levelMode) {
    return launchTyped(LevelType::COLOR_AND_NUMBER_MATCH, _gameControl, _levelMode);
}

bool LevelManager::loadNumberAndColorLevel(Control _gameControl, int _levelNumber) {
    return launchTyped(LevelType::COLOR_AND_NUMBER_MATCH, _gameControl, _levelNumber);
}

bool LevelManager::loadLevel() {
    return loadLevel(levelNumber, gameControl);
}

bool LevelManager::loadLevel(int _levelNumber) {
    levelNumber = _levelNumber;
    return loadLevel();
}

bool LevelManager::loadLevel(int _levelNumber, Control _gameControl) {
    engine::logLine(" level number = " + std::to_string(_levelNumber));
    return launch(_levelNumber, _gameControl, true);
}

bool LevelManager::loadLevel(int _levelNumber, LevelMode /*mode*/, Control _gameControl) {
    return launch(_levelNumber, _gameControl, false);
}

bool LevelManager::launch(int _levelNumber, Control _gameControl, bool logMode) {
    // Reads the level unless one is cached; that also fixes levelMode and levelNumber.
    auto objective = LevelSetup::getInstance().getObjective(_levelNumber);
    if (logMode) {
        engine::logLine(std::string("mode = ") + modeName(levelMode));
    }
    if (!objective) {
        // A game-play mode without an objective could never end; nothing is created.
        engine::logError("loadLevel: level " + std::to_string(_levelNumber) +
                         " is not in the level file; nothing was launched");
        return false;
    }

    if (!starter) {
        engine::logError("loadLevel: nothing is set up to start level " + std::to_string(_levelNumber));
        return false;
    }
    // The full launch also lets a clock that an earlier level's pause held count again.
    return starter(LevelToPlay{levelNumber, levelType, levelMode, _gameControl}, objective,
                   compositionOfCurrentLevel, logMode);
}

void LevelManager::reloadScene(int sceneId) {
    engine::Engine::current().scenes().load(sceneId);
}

void LevelManager::reloadScene(int sceneId, HomeRequest request) {
    engine::Engine::current().scenes().load(sceneId, request);
}
