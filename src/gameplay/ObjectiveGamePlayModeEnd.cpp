// The end of a level: the two checkpoints that test the objective and the end-of-level bonus. What follows
// (the result screen, the life a failed level costs, the achievements) is the session's, on onLevelEnded.
#include <algorithm>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"

void ObjectiveGamePlayMode::checkObjective() {
    if (outcome != LevelOutcome::PLAYING || !objective) {
        return;
    }
    onObjectiveTested.raise(*objective);
    if (!objective->isFinished(*this)) {
        return;
    }
    if (objective->isSuccess(*this)) {
        engine::logLine("game successfully completed ......:)))");
        onGameCompleted.raise(true);
        if (isAnimating) {
            return;
        }
        endLevel(LevelOutcome::COMPLETED);
    } else {
        engine::logLine("game over .....:(((");
        onGameCompleted.raise(false);
        if (isAnimating) {
            return;
        }
        endLevel(LevelOutcome::FAILED);
    }
}

void ObjectiveGamePlayMode::endOfScanObjectiveTest() {
    if (outcome != LevelOutcome::PLAYING || !objective) {
        return;
    }
    if (objective->isSuccess(*this)) {
        endLevel(LevelOutcome::COMPLETED);
    } else if (objective->isFinished(*this)) {
        endLevel(LevelOutcome::FAILED);
    }
}

void ObjectiveGamePlayMode::endLevel(LevelOutcome result) {
    // Both checkpoints can fire within one call chain (a swap that ends its own resolution at once, then
    // counts its move); the first one decides and the level opens one result screen only.
    outcome = result;
    if (result == LevelOutcome::COMPLETED) {
        loadGameCompletedUI(static_cast<int>(std::clamp<long long>(
            static_cast<long long>(currentScore) + moveScore, 0, std::numeric_limits<int>::max())));
    } else {
        loadGameOverUI();
    }
    object().destroy();
}

void ObjectiveGamePlayMode::loadGameCompletedUI(int score) {
    engine::logLine("currentMoveCounter = " + std::to_string(currentMoveCounter));
    engine::logLine("currentTimer = " + std::to_string(currentTimer));
    long long bonus = 0;
    if (currentMoveCounter >= 1) {
        bonus = 30LL * currentMoveCounter;
    } else if (currentTimer >= 1) {
        bonus = 10LL * currentTimer;
    }
    const int scoreBefore = score;
    // A score past the top of the range stays at the top: wrapped round it would lower the stored high score.
    score = static_cast<int>(std::min<long long>(score + bonus, std::numeric_limits<int>::max()));
    finalScore = score;
    // What the bonus added, for the completed screen to show on a line of its own.
    endBonus = score - scoreBefore;
    onLevelEnded.raise(LevelOutcome::COMPLETED);
}

void ObjectiveGamePlayMode::loadGameOverUI() {
    onLevelEnded.raise(LevelOutcome::FAILED);
}
