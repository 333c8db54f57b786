#pragma once

// What makes two gears match in a level.
enum class LevelType {
    NUMBER_MATCH = 0,
    COLOR_MATCH = 1,
    COLOR_AND_NUMBER_MATCH = 2,
};
