#pragma once

#include "board/Control.h"
#include "board/LevelMode.h"
#include "boardmodel/LevelType.h"

// The level being played, which the matching rules, the generators and the interface read. The level
// launcher writes it and names it as its own (LevelManager::levelType ...); it lives here so that the board
// reads it without knowing the launcher. Never instantiated: the state lives for the whole run.
class CurrentLevel {
public:
    static inline LevelType levelType = LevelType::NUMBER_MATCH;
    static inline LevelMode levelMode = LevelMode::TARGET_MODE;
    static inline int levelNumber = 1;
    static inline Control gameControl = Control::TOUCH;

    CurrentLevel() = delete;
};
