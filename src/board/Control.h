#pragma once

// How the player picks gears: tap one then the other, or drag one onto the other.
enum class Control {
    TOUCH = 0,
    DRAG = 1,
};
