#pragma once

#include <vector>

#include "achievements/AchievementType.h"

// The whole achievements save: every achievement, addressed by its position in the list.
struct Achievements {
    std::vector<AchievementType> achievements;

    friend bool operator==(const Achievements&, const Achievements&) = default;
};
