#include "gameplay/ObjectiveGamePlayMode.h"

#include <algorithm>

#include "assist/TimeCounter.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/FrozenGear.h"
#include "board/Gear.h"
#include "board/LevelMode.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "levels/LevelManager.h"
#include "levels/ObjectivesPanel.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/UIHandler.h"

void ObjectiveGamePlayMode::setObjective(std::shared_ptr<Objective> levelObjective, Control control) {
    gameControl = control;
    objective = std::move(levelObjective);
    if (!objective) {
        engine::logError("setObjective: no objective given; the level cannot start");
        return;
    }
    currentTimer = objective->getTimeToComplete();
    currentMoveCounter = objective->getMovesToComplete();
    boardSize = 8;
}

void ObjectiveGamePlayMode::initGamePlay() {
    if (!objective || boardSize <= 0) {
        engine::logError("initGamePlay: call setObjective with an objective first");
        return;
    }
    thresholdMatchCount = 3;
    megaGearThreshold = 4;
    levelType = LevelManager::levelType;
    canClick = true;
    shiftedOrNewGears.clear();
    animatingGears.clear();

    auto board = std::make_shared<Board>(boardSize);
    auto controllerObject = world().createObject("BoardController");
    auto& controller = controllerObject->addComponent<BoardController>();
    boardController = controller.ref<BoardController>();
    controller.setGamePlayMode(std::dynamic_pointer_cast<ObjectiveGamePlayMode>(shared_from_this()));
    controller.setBoard(board);
    controller.setLevelType(levelType);
    controller.setGearCompositionSource(compositionSource);
    controller.init();

    for (const auto& gear : controller.getAllGears()) {
        if (gear) {
            onAddingGear.raise(gear);
        }
    }

    auto& resources = engine::Engine::current().resources();
    // The heads-up display is optional here, so that a level also runs without one (headless tests).
    if (resources.hasTemplate("GamePlayUI")) {
        hudObject = resources.instantiate("GamePlayUI");
        if (hudObject) {
            uIHandler = hudObject->getComponentInChildren<UIHandler>(true);
        }
    }
    if (auto* hud = uIHandler.get()) {
        hud->setObjectiveGamePlayMode(*this);
    }
    if (resources.hasTemplate("Robo")) {
        robo = resources.instantiate("Robo");
        if (robo) {
            robo->setName("Robot-Stomach");
        }
    }

    defineOperation("startSetup", [this] { startSetup(); });
    auto* hud = uIHandler.get();
    auto* panel = hud ? hud->objectivesPanel.get() : nullptr;
    if (LevelManager::levelMode == LevelMode::OBJECTIVE_MODE) {
        if (panel) {
            panel->object().setActive(true);
            panel->setObjective(*objective);
        }
        if (hud && hud->targetContainer) {
            hud->targetContainer->setActive(false);
        }
        startSetup();
    } else {
        if (panel) {
            panel->object().setActive(false);
        }
        if (hud) {
            hud->setTargetText(objective->getScoreToReach());
        }
        if (resources.hasTemplate("BoardType")) {
            resources.instantiate("BoardType");
        }
        invoke("startSetup", 2.0f);
    }
}

void ObjectiveGamePlayMode::onStart() {
    // The frozen gears of the first fill are forgotten here on purpose: only gears that arrive later spread.
    frozenGearsOnBoard.clear();
    selectedGears.clear();
}

void ObjectiveGamePlayMode::startSetup() {
    engine::logLine("subscribe for timer.......*******");
    if (auto clock = TimeCounter::getInstance()) {
        clock->subscribe(this, &ObjectiveGamePlayMode::increaseTimer);
    } else {
        engine::logWarning("startSetup: no seconds clock is running; the level's time will not pass");
    }
    if (auto* hud = uIHandler.get()) {
        if (objective->getMovesToComplete() != Objective::kNoLimit) {
            hud->enableMovesUI();
            hud->setMoves(currentMoveCounter);
        }
        if (objective->getTimeToComplete() != Objective::kNoLimit) {
            hud->enableTimerUI();
            hud->setTime(currentTimer);
        }
    }
    startRoutine(initialScan());
}

Control ObjectiveGamePlayMode::getControl() {
    // Nothing asks for this; getGameControl is the one in use.
    engine::logError("getControl is not supported; use getGameControl");
    return gameControl;
}

void ObjectiveGamePlayMode::increaseTimer() {
    --currentTimer;
    onTimerUpdated.raise(currentTimer);
    checkObjective();
}

void ObjectiveGamePlayMode::decreaseMoveCounter() {
    --currentMoveCounter;
    startRoutine(moveCompleted());
    onMoveUpdated.raise(currentMoveCounter);
    checkObjective();
}

void ObjectiveGamePlayMode::addScore(int scoreToAdd) {
    currentScore += scoreToAdd;
    moveScore = std::max(0, moveScore - scoreToAdd);
    onScoreUpdated.raise(currentScore + moveScore);
}

void ObjectiveGamePlayMode::showHints(GearList gears) {
    stopHintAnimation();
    if (PlayerPrefsManager::hint() != 1 || !animatingGears.empty() || !boardController) {
        return;
    }
    hintGears = std::move(gears);
    if (auto resolver = hintResolver.lock()) {
        resolver->stopCounting();
    }
    for (const auto& gear : *hintGears) {
        if (gear) {
            boardController->playHintAnimation(gear);
        }
    }
}

void ObjectiveGamePlayMode::stopHintAnimation() {
    if (!hintGears) {
        return;
    }
    if (auto* controller = boardController.get()) {
        for (const auto& gear : *hintGears) {
            if (gear) {
                controller->stopHintAnimation(gear);
            }
        }
    }
    hintGears.reset();
}

void ObjectiveGamePlayMode::onDestroy() {
    if (robo) {
        robo->destroy();
    }
    if (hudObject) {
        hudObject->destroy();
    }
    if (auto* controller = boardController.get()) {
        controller->destroyBoard();
    }
    if (auto clock = TimeCounter::getInstance()) {
        clock->unSubscribe(this, &ObjectiveGamePlayMode::increaseTimer);
    }
}
