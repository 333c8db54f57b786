#pragma once

#include "achievements/AchievementManager.h"
#include "board/LevelMode.h"
#include "levels/LifeCounter.h"
#include "support/TestEngine.h"

namespace gameplay_test {

// What stands around a level in the game: the home scene's single instances (progress store, lives, seconds
// clock, achievements) and the templates of the HUD and the result screens. Make it before the level, so that
// the level finds them. It puts the level number and the level reader's cache back when it goes.
class GameServices {
public:
    explicit GameServices(testing_support::TestEngine& engine, int levelNumber = 7);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    LifeCounter& lives() { return *LifeCounter::getInstance(); }
    AchievementManager& achievements() { return *AchievementManager::getInstance(); }
    // Whether the achievement at that position of the catalogue has been earned.
    bool achieved(int position);

private:
    int savedLevelNumber_;
};

}  // namespace gameplay_test
