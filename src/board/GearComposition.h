#pragma once

#include <functional>
#include <optional>
#include <vector>

class GearData;

// What the level being played lets the generator mix in: its composition records and its generation budget.
// The records are the level's own (not copies), so the counts drawn here go down for the rest of the level.
struct GearComposition {
    // Absent when the level has no composition: then no special gears are drawn.
    std::optional<std::vector<GearData*>> levelGears;
    int maxGearsToGenerate = 100;
};

// Asked afresh at every draw; absent when there is no level data. The pointers are used within the draw only.
using GearCompositionSource = std::function<std::optional<GearComposition>()>;
