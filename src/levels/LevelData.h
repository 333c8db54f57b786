#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/GearComposition.h"
#include "board/GearData.h"
#include "gameplay/Objective.h"

// The parsed definition of one level: the special gears it may generate, the generation budget and its
// objective. The generators count the composition records down in place during play.
class LevelData {
public:
    using GearDataList = std::vector<std::shared_ptr<GearData>>;

    static constexpr int kDefaultMaxGears = 100;

    const std::shared_ptr<Objective>& getObjective() const { return objective; }
    void setObjective(std::shared_ptr<Objective> value) { objective = std::move(value); }
    int getMaxGearsToGenerate() const { return maxGearsToGenerate; }
    void setMaxGearsToGenerate(int value) { maxGearsToGenerate = value; }
    // Absent while the level has no special gears.
    const std::optional<GearDataList>& getLevelGears() const { return levelGears; }
    // Records are told apart by identity: the same record is kept once, two records of one kind both.
    void addGearData(std::shared_ptr<GearData> gearData);
    // What generation draws from: the level's own records, so that the counts drawn go down for the rest of
    // the level, and its budget.
    GearComposition getGearComposition() const;

private:
    int maxGearsToGenerate = kDefaultMaxGears;
    std::optional<GearDataList> levelGears;
    std::shared_ptr<Objective> objective;
};
