#pragma once

#include <cstdint>
#include <string>

// One achievement as the save file keeps it: its catalogue number, the texts of its row and whether the
// player has earned it.
struct AchievementType {
    std::int32_t achievementNumber = 0;
    std::string achievementName;
    std::string description;
    bool isAchieved = false;

    friend bool operator==(const AchievementType&, const AchievementType&) = default;
};
