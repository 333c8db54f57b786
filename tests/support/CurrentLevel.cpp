/*
 * Assigns the four static LevelManager fields that describe the current level, so a test that
 * calls it starts from known values whatever ran earlier in the process.
 */
#include "support/CurrentLevel.h"

#include "board/Control.h"
#include "board/LevelMode.h"
#include "boardmodel/LevelType.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

namespace testing_support {

void resetCurrentLevel() {
    LevelManager::levelType = LevelType::NUMBER_MATCH;
    LevelManager::levelMode = LevelMode::TARGET_MODE;
    LevelManager::levelNumber = 1;
    LevelManager::gameControl = Control::TOUCH;
}

}  // namespace testing_support
