/*
 * Builds colour gears complete with their view, and leaves matching and the hash key to GearMatch,
 * passing the colour-match level type whatever level is being played.
 */
#include "board/ColorGear.h"

#include "board/ColorGearView.h"
#include "board/GearMatch.h"

std::shared_ptr<ColorGear> ColorGear::create(engine::Ref<BoardController> controller, int gearNumber,
                                             SpritePtr sprite) {
    auto gear =
        std::make_shared<ColorGear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
    // The view has to come first: setGearsParent does nothing while the gear has no view.
    gear->attachView<ColorGearView>("ColorGear");
    gear->setGearsParent();
    gear->setGearType(GearType::NORMAL_GEAR);
    return gear;
}

bool ColorGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear, LevelType::COLOR_MATCH);
}

std::optional<std::vector<std::string>> ColorGear::hashCode() const {
    return std::vector<std::string>{GearMatch::spriteKey(*this)};
}
