/*
 * Runs a level from its objective to its end. setObjective loads the counters, initGamePlay builds
 * the board and announces its gears, and startSetup then joins the seconds clock and starts the
 * first scan. From there each clock tick and each move takes one off its counter, tells the
 * listeners and has the objective checked. The hint methods share hintGears, the gears whose hint
 * animation is running. onDestroy undoes the setup.
 */
#include "gameplay/ObjectiveGamePlayMode.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/FrozenGear.h"
#include "board/Gear.h"
#include "engine/Engine.h"
#include "engine/World.h"

// Must come before initGamePlay, which refuses to run without an objective. A limit that was not
// set arrives as -1, and its counter goes on down from there.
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
    canClick = true;
    shiftedOrNewGears.clear();
    animatingGears.clear();

    auto board = std::make_shared<Board>(boardSize);
    auto controllerObject = world().createObject("BoardController");
    auto& controller = controllerObject->addComponent<BoardController>();
    boardController = controller.ref<BoardController>();
    // The controller gets its game-play mode, board, level type and gear source before init runs.
    controller.setGamePlayMode(std::dynamic_pointer_cast<ObjectiveGamePlayMode>(shared_from_this()));
    controller.setBoard(board);
    if (levelType) {
        controller.setLevelType(*levelType);
    }
    // Read back so that this mode holds the controller's type even when none was set here.
    levelType = controller.getLevelType();
    controller.setGearCompositionSource(compositionSource);
    controller.init();

    // These gears are raised before onLevelOpened, so a listener that subscribes only when the
    // level opens does not hear of them.
    for (const auto& gear : controller.getAllGears()) {
        if (gear) {
            onAddingGear.raise(gear);
        }
    }

    // Whoever shows the level (the session: its HUD and robot) comes in now, before the level is set up.
    onLevelOpened.raise();

    // Defined under its name first, because invoke below finds the operation by that name.
    defineOperation("startSetup", [this] { startSetup(); });
    if (levelMode == LevelMode::OBJECTIVE_MODE) {
        startSetup();
    } else {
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
    if (auto* clock = secondsClock.get()) {
        clock->subscribe(this, &ObjectiveGamePlayMode::increaseTimer);
    } else {
        engine::logWarning("startSetup: no seconds clock is running; the level's time will not pass");
    }
    onSetUp.raise();
    startRoutine(initialScan());
}

Control ObjectiveGamePlayMode::getControl() {
    // Nothing asks for this; getGameControl is the one in use.
    engine::logError("getControl is not supported; use getGameControl");
    return gameControl;
}

void ObjectiveGamePlayMode::increaseTimer() {
    --currentTimer;
    // Listeners get the new value before the check, so they have seen the last second when the
    // level is judged.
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
    // Points move from the pending moveScore into currentScore. With 100 scored and 50 pending,
    // adding 30 gives 130 and 20, and the total raised stays 150; adding 80 gives 180 and 0, not a
    // negative rest.
    moveScore = std::max(0, moveScore - scoreToAdd);
    onScoreUpdated.raise(currentScore + moveScore);
}

void ObjectiveGamePlayMode::showHints(GearList gears) {
    // The old hint ends even if the conditions below then refuse the new one.
    stopHintAnimation();
    if (!hintsWanted || !hintsWanted() || !animatingGears.empty() || !boardController) {
        return;
    }
    // Kept so that stopHintAnimation stops the same gears that were started here.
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
    // Reset even when the controller is gone; a further call then returns at once.
    hintGears.reset();
}

void ObjectiveGamePlayMode::onDestroy() {
    // What showed the level goes first (the session takes its HUD and robot away), then the board.
    onClosing.raise();
    if (auto* controller = boardController.get()) {
        controller->destroyBoard();
    }
    // Ends the subscription made in startSetup, so that the clock does not call a mode that has
    // been destroyed.
    if (auto* clock = secondsClock.get()) {
        clock->unSubscribe(this, &ObjectiveGamePlayMode::increaseTimer);
    }
}
