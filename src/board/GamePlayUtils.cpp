/*
 * Steps from one cell to the next, with x as the row and y as the column: from (2.7, 3.2) RIGHT
 * gives (2, 4) and UP gives (1, 3). There is no bounds check, so the result may lie off the board.
 */
#include "board/GamePlayUtils.h"

#include <cmath>

engine::Vec2 GamePlayUtils::findGearLocation(engine::Vec2 referenceLocation, Direction direction) {
    const float a = std::trunc(referenceLocation.x);
    const float b = std::trunc(referenceLocation.y);
    switch (direction) {
        case Direction::LEFT:
            return {a, b - 1};
        case Direction::UP:
            return {a - 1, b};
        case Direction::DOWN:
            return {a + 1, b};
        case Direction::RIGHT:
        default:
            return {a, b + 1};
    }
}
