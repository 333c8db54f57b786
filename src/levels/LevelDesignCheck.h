#pragma once

#include <string_view>
#include <vector>

#include "levels/LevelProblem.h"

// Warnings for level designers about levels the game reads well but that play badly: a level that cannot be
// won as written, and a level whose limits or target stand far from those of its neighbours. Levels with
// problems are left to LevelFileCheck and not looked at here.
class LevelDesignCheck {
public:
    // A value is far from its neighbours' when it is below kFarBelow or above kFarAbove times their median.
    static constexpr double kFarBelow = 0.5;
    static constexpr double kFarAbove = 2.0;

    static std::vector<LevelProblem> warnings(std::string_view text);
};
