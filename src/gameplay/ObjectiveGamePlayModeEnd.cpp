// The end of a level: the two checkpoints that test the objective, the end-of-level bonus, the result
// screens and the life that a failed level costs.
#include <algorithm>
#include <limits>
#include <string>

#include "achievements/AchievementManager.h"
#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "levels/LifeCounter.h"
#include "levels/ObjectivesPanel.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/UIHandler.h"

void ObjectiveGamePlayMode::checkObjective() {
    if (outcome != LevelOutcome::PLAYING || !objective) {
        return;
    }
    if (auto* hud = uIHandler.get()) {
        if (auto* panel = hud->objectivesPanel.get()) {
            panel->updateObjects(*objective);
        }
    }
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
    auto& resources = engine::Engine::current().resources();
    if (resources.hasTemplate("GameCompletedUI")) {
        auto screen = resources.instantiate("GameCompletedUI");
        if (auto handler = screen ? screen->getComponent<GameCompletedUIHandler>() : nullptr) {
            handler->show(score, LevelManager::levelNumber, LevelManager::levelMode);
            handler->showBonus(scoreBefore, currentMoveCounter, currentTimer, score - scoreBefore);
        } else {
            engine::logError("the \"GameCompletedUI\" template has no GameCompletedUIHandler");
        }
    }
    checkForAchievement();
}

void ObjectiveGamePlayMode::loadGameOverUI() {
    auto& resources = engine::Engine::current().resources();
    if (resources.hasTemplate("GameOverUI")) {
        auto screen = resources.instantiate("GameOverUI");
        if (auto handler = screen ? screen->getComponent<GameOverUIHandler>() : nullptr) {
            handler->show(LevelManager::levelNumber);
            // A target level tells how close the player came; an objective level's goal is not a score.
            const bool target = LevelManager::levelMode == LevelMode::TARGET_MODE && objective;
            handler->showScore(std::max(0, currentScore), target ? objective->getScoreToReach() : 0);
        } else {
            engine::logError("the \"GameOverUI\" template has no GameOverUIHandler");
        }
    }
    if (auto lives = LifeCounter::getInstance()) {
        lives->setLives(lives->lives() - 1);
    }
}

void ObjectiveGamePlayMode::checkForAchievement() {
    auto achievements = AchievementManager::getInstance();
    if (!achievements || !objective) {
        return;
    }
    if (objective->getMovesToComplete() != Objective::kNoLimit) {
        achievements->checkForMovesAchievement(objective->getMovesToComplete() - currentMoveCounter);
    } else if (objective->getTimeToComplete() != Objective::kNoLimit) {
        achievements->checkForTimerAchievement(objective->getTimeToComplete() - currentTimer);
    }
}
