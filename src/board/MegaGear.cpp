/*
 * Builds a gear together with its view, and keeps the finished gear out of both ways of matching:
 * the pairwise test fails for every gear, and there are no hash keys to file it under.
 */
#include "board/MegaGear.h"

#include "board/MegaGearView.h"

std::shared_ptr<MegaGear> MegaGear::create(engine::Ref<BoardController> controller, int gearNumber,
                                           SpritePtr sprite) {
    auto gear =
        std::make_shared<MegaGear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
    gear->attachView<MegaGearView>("MegaGear");
    gear->setGearType(GearType::MEGA_GEAR);
    gear->setGearsParent();
    return gear;
}

bool MegaGear::doesMatch(const Gear&) const {
    return false;
}

std::optional<std::vector<std::string>> MegaGear::hashCode() const {
    return std::nullopt;
}
