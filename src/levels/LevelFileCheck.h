#pragma once

#include <string_view>
#include <vector>

#include "levels/LevelProblem.h"

// Checks a whole level file the way the game reads it, for level designers: every level 1 to 30 must be
// there, readable and playable, and nothing else may stand at the top level. Warnings name what is merely
// suspicious.
class LevelFileCheck {
public:
    static constexpr int kFirstLevel = 1;
    static constexpr int kLastLevel = 30;

    // Every problem and warning, in file order, then the missing levels; empty for a sound file.
    static std::vector<LevelProblem> check(std::string_view text);
    // The level a top-level key stands for, as the game looks it up: plain decimal text without leading
    // zeros, kFirstLevel to kLastLevel; 0 for any other key.
    static int levelOfKey(std::string_view key);
};
