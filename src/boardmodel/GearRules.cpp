/*
 * Judges gears by their own fields: a solid gear at state 0 resists even a mega gear, at 1 not.
 */
#include "boardmodel/GearRules.h"

namespace gear_rules {

bool identical(const ModelGear& a, const ModelGear& b) {
    return a.number == b.number && a.colour == b.colour;
}

bool resists(const ModelGear& gear, bool fromMegaGear) {
    if (gear.kind == GearType::SOLID_GEAR) {
        return gear.state < 1;
    }
    return gear.kind == GearType::FROZEN_GEAR && !fromMegaGear;
}

}  // namespace gear_rules
