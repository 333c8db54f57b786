#pragma once

#include <optional>

#include "boardmodel/BoardModel.h"

// The rules one gear answers by, whatever its cell.
namespace gear_rules {

// Whether the neighbour, reached from the gear `from`, joins its group. Matching is one-sided: the neighbour
// judges by its own rule, so frozen and mega gears join nobody, yet a walk may start from them.
bool joins(const ModelGear& neighbour, const ModelGear& from, LevelType levelType);
// Same number and same colour: the gears that make a mega gear.
bool identical(const ModelGear& a, const ModelGear& b);
// What the level type compares: the number, the colour, or both (number * 16 + colour).
int valueKey(const ModelGear& gear, LevelType levelType);
// The key the move finder files the gear under; absent for frozen and mega gears, which join no group.
std::optional<int> matchKey(const ModelGear& gear, LevelType levelType);
// Whether a removal leaves the gear where it is: an intact solid gear (it only cracks), and a frozen gear
// unless the removal comes from a mega gear or the gear hammer.
bool resists(const ModelGear& gear, bool fromMegaGear);

}  // namespace gear_rules
