#pragma once

// The kinds of gear; the values are written as decimal numbers in the level file.
enum class GearType {
    NORMAL_GEAR = 0,
    SOLID_GEAR = 1,
    TIMER_GEAR = 2,
    NUMBER_CHANGE_GEAR = 3,
    COLOR_CHANGE_GEAR = 4,
    FROZEN_GEAR = 5,
    MEGA_GEAR = 6,
};
