#include "boardmodel/GearRules.h"

namespace gear_rules {

namespace {

bool joinsNobody(GearType kind) {
    return kind == GearType::FROZEN_GEAR || kind == GearType::MEGA_GEAR;
}

}  // namespace

int valueKey(const ModelGear& gear, LevelType levelType) {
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

bool joins(const ModelGear& neighbour, const ModelGear& from, LevelType levelType) {
    return !joinsNobody(neighbour.kind) && valueKey(neighbour, levelType) == valueKey(from, levelType);
}

bool identical(const ModelGear& a, const ModelGear& b) {
    return a.number == b.number && a.colour == b.colour;
}

std::optional<int> matchKey(const ModelGear& gear, LevelType levelType) {
    if (!gear.present || joinsNobody(gear.kind)) {
        return std::nullopt;
    }
    return valueKey(gear, levelType);
}

bool resists(const ModelGear& gear, bool fromMegaGear) {
    if (gear.kind == GearType::SOLID_GEAR) {
        return gear.state < 1;
    }
    return gear.kind == GearType::FROZEN_GEAR && !fromMegaGear;
}

}  // namespace gear_rules
