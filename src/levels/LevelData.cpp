/*
 * Collects a level's special gear records, without nulls or repeats, and lends them out for
 * generation.
 */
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

GearComposition LevelData::getGearComposition() const {
    GearComposition composition;
    composition.maxGearsToGenerate = maxGearsToGenerate;
    if (levelGears) {
        std::vector<GearData*> records;
        // The composition gets raw pointers that own nothing, so the shared records must outlive
        // its use.
        for (const auto& record : *levelGears) {
            records.push_back(record.get());
        }
        composition.levelGears = std::move(records);
    }
    return composition;
}
