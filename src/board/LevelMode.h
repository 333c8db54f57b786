#pragma once

// How a level is won: a score to reach, or gears of given kinds to remove.
enum class LevelMode {
    TARGET_MODE = 0,
    OBJECTIVE_MODE = 1,
};
