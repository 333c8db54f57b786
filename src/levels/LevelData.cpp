#include "levels/LevelData.h"

#include <algorithm>

void LevelData::addGearData(std::shared_ptr<GearData> gearData) {
    if (!gearData) {
        return;
    }
    if (!levelGears) {
        levelGears.emplace();
    }
    if (std::find(levelGears->begin(), levelGears->end(), gearData) == levelGears->end()) {
        levelGears->push_back(std::move(gearData));
    }
}
