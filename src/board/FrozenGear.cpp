/*
 * Builds frozen gears, which register with the controller on creation and refuse both matches and
 * ordinary removal.
 */
#include "board/FrozenGear.h"

#include "board/BoardController.h"
#include "board/FrozenGearView.h"
#include "engine/Engine.h"

std::shared_ptr<FrozenGear> FrozenGear::create(engine::Ref<BoardController> controller, int gearNumber,
                                               SpritePtr sprite) {
    auto gear =
        std::make_shared<FrozenGear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
    gear->attachView<FrozenGearView>("FrozenGear");
    gear->setGearsParent();
    // Without a live controller the gear is still made, only not listed.
    if (auto* owner = gear->boardController.get()) {
        owner->AddFrozenGearsInList(gear);
    }
    gear->setGearType(GearType::FROZEN_GEAR);
    return gear;
}

// Gear::traverse asks the neighbour, so no matching group spreads into a frozen gear.
bool FrozenGear::doesMatch(const Gear&) const {
    return false;
}

bool FrozenGear::canGearBeDestoyed(bool destroyedFromMegaGear) {
    return destroyedFromMegaGear;
}

std::optional<std::vector<std::string>> FrozenGear::hashCode() const {
    engine::logLine(" calling for frozen gear");
    // No value at all, unlike the empty list that the base class answers.
    return std::nullopt;
}
