#pragma once

#include <optional>

#include "boardmodel/BoardModel.h"

// The rules one gear answers by, whatever its cell. The small ones are inline: the walks and the move
// finder ask them for every cell and neighbour.
namespace gear_rules {

// The kinds that join no group: frozen and mega gears.
inline bool joinsNobody(GearType kind) {
    return kind == GearType::FROZEN_GEAR || kind == GearType::MEGA_GEAR;
}

// What the level type compares: the number, the colour, or both (number * 16 + colour).
inline int valueKey(const ModelGear& gear, LevelType levelType) {
    switch (levelType) {
        case LevelType::NUMBER_MATCH:
            return gear.number;
        case LevelType::COLOR_MATCH:
            return gear.colour;
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return gear.number * 16 + gear.colour;
    }
    return gear.number;
}

// Whether two gears share what the level type compares; never for a level type the game does not know.
inline bool sameValue(const ModelGear& a, const ModelGear& b, LevelType levelType) {
    switch (levelType) {
        case LevelType::NUMBER_MATCH:
        case LevelType::COLOR_MATCH:
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return valueKey(a, levelType) == valueKey(b, levelType);
    }
    return false;
}

// Whether the neighbour, reached from the gear `from`, joins its group. Matching is one-sided: the neighbour
// judges by its own rule, so frozen and mega gears join nobody, yet a walk may start from them.
inline bool joins(const ModelGear& neighbour, const ModelGear& from, LevelType levelType) {
    return !joinsNobody(neighbour.kind) && valueKey(neighbour, levelType) == valueKey(from, levelType);
}

// Same number and same colour: the gears that make a mega gear.
bool identical(const ModelGear& a, const ModelGear& b);

// The key the move finder files the gear under; absent for frozen and mega gears, which join no group.
inline std::optional<int> matchKey(const ModelGear& gear, LevelType levelType) {
    if (!gear.present || joinsNobody(gear.kind)) {
        return std::nullopt;
    }
    return valueKey(gear, levelType);
}
// Whether a removal leaves the gear where it is: an intact solid gear (it only cracks), and a frozen gear
// unless the removal comes from a mega gear or the gear hammer.
bool resists(const ModelGear& gear, bool fromMegaGear);

}  // namespace gear_rules
