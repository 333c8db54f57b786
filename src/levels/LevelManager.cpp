#include "levels/LevelManager.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assist/HintResolver.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "assist/TimeCounter.h"
#include "board/GearComposition.h"
#include "board/GearData.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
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
    // A pause left over from an earlier level must not hold this level's clock.
    TimeCounter::canCount = true;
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

    auto object = engine::Engine::current().world().createObject("IGamePlayMode");
    auto& mode = object->addComponent<ObjectiveGamePlayMode>();
    const auto modeRef = mode.ref<ObjectiveGamePlayMode>();

    // The move finder and the hint resolver subscribe before the first board's gears are announced, and the
    // hint resolver before the reshuffle resolver, so that it is reset first after every move.
    auto holder = std::make_shared<ResolverDataHolder>(modeRef);
    holder->setGameplayMode(modeRef);
    auto hintResolver = HintResolver::create(holder, modeRef);
    auto reshuffleResolver = ReshuffleResolver::create(holder, modeRef);
    mode.setHintResolver(hintResolver);
    mode.setReshuffleResolver(reshuffleResolver);

    mode.setGearCompositionSource(compositionOfCurrentLevel);
    mode.setObjective(objective, _gameControl);
    mode.initGamePlay();
    return true;
}

void LevelManager::reloadScene(int sceneId) {
    engine::Engine::current().scenes().load(sceneId);
}
