#pragma once

#include "board/Control.h"
#include "board/LevelMode.h"
#include "board/LevelType.h"

// The level launcher and the state of the level being played, which the matching rules, the generators and the
// interface read.
class LevelManager {
public:
    static inline LevelType levelType = LevelType::NUMBER_MATCH;
    static inline LevelMode levelMode = LevelMode::TARGET_MODE;
    static inline int levelNumber = 1;
    static inline Control gameControl = Control::TOUCH;
    // -2 nothing pending, -1 open the math quiz, n of 0 or more open level n.
    static inline int levelToLoadFromGameComplete = -2;
};
