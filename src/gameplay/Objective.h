#pragma once

#include <map>
#include <memory>

#include "boardmodel/GearType.h"

class Gear;

// What one level asks of the player (a score, or gears of given kinds to remove, within limits of moves and
// seconds), and the tests that tell from the game-play mode's counters whether the level is won or over.
class Objective {
public:
    using GearTargets = std::map<GearType, int>;

    static constexpr int kNoLimit = -1;

    void setTimer(int timer) { timeToComplete = timer; }
    int getTimeToComplete() const { return timeToComplete; }
    void setMoves(int moves) { movesToComplete = moves; }
    int getMovesToComplete() const { return movesToComplete; }
    void setScoreToReach(int score) { scoreToReach = score; }
    int getScoreToReach() const { return scoreToReach; }
    // Shared, not copied: whoever built the map sees the counts go down during play.
    void setGearSpecificTarget(std::shared_ptr<GearTargets> keyValues) {
        gearSpecificTarget = std::move(keyValues);
    }
    const std::shared_ptr<GearTargets>& getGearSpecificTarget() const { return gearSpecificTarget; }

    // Counts one gear that play took off the board against the per-kind targets.
    void onGearDestroyed(const Gear& gear);
    int countOfGearType(GearType gearType) const;

    // The game-play mode offers getCurrentScore, getMoveScore, getCurrentMoves and getCurrentTimer.
    template <class GamePlayMode>
    bool isSuccess(GamePlayMode& gamePlayMode) const {
        return isSuccessWith(gamePlayMode.getCurrentScore(), gamePlayMode.getMoveScore());
    }
    template <class GamePlayMode>
    bool isFinished(GamePlayMode& gamePlayMode) const {
        return isFinishedWith(gamePlayMode.getCurrentMoves(), gamePlayMode.getCurrentTimer());
    }
    template <class GamePlayMode>
    bool isFailed(GamePlayMode& gamePlayMode) const {
        return !isSuccess(gamePlayMode);
    }

private:
    bool isSuccessWith(int currentScore, int moveScore) const;
    bool isFinishedWith(int movesLeft, int secondsLeft) const;

    int timeToComplete = kNoLimit;
    int movesToComplete = kNoLimit;
    int scoreToReach = 0;
    std::shared_ptr<GearTargets> gearSpecificTarget;
};
