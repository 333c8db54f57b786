// Landings, scans for the groups a fall has formed, the first scan of a new board and the routine that
// closes every counted move.
#include <algorithm>

#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/LevelMode.h"
#include "boardmodel/MoveOutcome.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

void ObjectiveGamePlayMode::doneShifting(GearPtr gear) {
    if (auto landed = std::find(animatingGears.begin(), animatingGears.end(), gear);
        landed != animatingGears.end()) {
        animatingGears.erase(landed);
    }
    if (!animatingGears.empty()) {
        return;
    }
    if (levelMode == LevelMode::OBJECTIVE_MODE) {
        scanGears(boardController ? boardController->getAllGears() : GearList{}, false);
    } else {
        scanGears(shiftedOrNewGears, false);
    }
    isAnimating = false;
}

void ObjectiveGamePlayMode::addNewGear(GearPtr newGearCreated) {
    shiftedOrNewGears.push_back(std::move(newGearCreated));
}

void ObjectiveGamePlayMode::forceReScan() {
    scanGears(boardController ? boardController->getAllGears() : GearList{}, false);
}

void ObjectiveGamePlayMode::scanGears(GearList gears, bool triggeredManually) {
    // A cell emptied mid-refill has nothing to walk from, and a gear an earlier cascade step took off the
    // board (still listed as shifted) must not be walked: its old cell may already hold another gear, which
    // would be cleared without a removal event.
    std::vector<int> starts;
    starts.reserve(gears.size());
    for (const auto& gear : gears) {
        if (const int cell = cellOf(gear); cell >= 0) {
            starts.push_back(cell);
        }
    }
    if (starts.empty()) {
        // Nothing to walk from (landings of gears that were never listed): no board to read.
        finishResolution(triggeredManually);
        return;
    }
    const ScanOutcome found = move_rules::scan(boardModel(), std::move(starts), matchRules());
    for (const CellSet& group : found.groups) {
        for (int cell : group) {
            gearAt(cell)->setDegree(group.size());
        }
    }
    if (!found.matching.empty()) {
        processMatchFound(gearsAt(found.matching), false);
        return;
    }
    finishResolution(triggeredManually);
}

void ObjectiveGamePlayMode::finishResolution(bool triggeredManually) {
    shiftedOrNewGears.clear();
    canClick = true;
    onMatchCompleted.raise();
    if (triggeredManually) {
        onMoveUpdated.raise(currentMoveCounter);
    }
    stopHintAnimation();
    endOfScanObjectiveTest();
}

void ObjectiveGamePlayMode::startInitialScan() {
    startRoutine(initialScan());
}

engine::Routine ObjectiveGamePlayMode::initialScan() {
    co_await engine::wait::seconds(0.5f);
    GearList gears;
    if (boardController) {
        for (int row = 0; row < boardSize; ++row) {
            for (int column = 0; column < boardSize; ++column) {
                gears.push_back(boardController->GetGear(row, column));
            }
        }
    }
    scanGears(std::move(gears), false);
    co_await engine::wait::nextFrame();
}

engine::Routine ObjectiveGamePlayMode::moveCompleted() {
    while (!canClick) {
        co_await engine::wait::nextFrame();
    }
    co_await engine::wait::endOfFrame();
    checkFrozeGear();
    if (auto* controller = boardController.get()) {
        if (auto parent = controller->getGearsParent()) {
            parent->sendNotice("onMoveCompleted");
        }
    }
}
