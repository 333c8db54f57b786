#pragma once

#include "board/Direction.h"
#include "engine/Math.h"

// Small board helpers shared by the game-play rules.
class GamePlayUtils {
public:
    // The cell one step from a reference cell (row, column), both truncated to whole numbers first.
    static engine::Vec2 findGearLocation(engine::Vec2 referenceLocation, Direction direction);
};
