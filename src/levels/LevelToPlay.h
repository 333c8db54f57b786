#pragma once

#include "board/Control.h"
#include "board/LevelMode.h"
#include "boardmodel/LevelType.h"

// The level being played, as a value handed to what needs it: its number, how its gears match, whether it is
// a target or an objective level, and the player's control style for it.
struct LevelToPlay {
    int number = 1;
    LevelType type = LevelType::NUMBER_MATCH;
    LevelMode mode = LevelMode::TARGET_MODE;
    Control control = Control::TOUCH;
};
