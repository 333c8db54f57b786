/*
 * Builds a gear with its view, parent and type set, and gives it a match rule and a single key
 * that rest on the number.
 */
#include "board/NumberGear.h"

#include "board/GearMatch.h"
#include "board/NumberGearView.h"

std::shared_ptr<NumberGear> NumberGear::create(engine::Ref<BoardController> controller, int gearNumber,
                                               SpritePtr sprite) {
    auto gear =
        std::make_shared<NumberGear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
    gear->attachView<NumberGearView>("NumberGear");
    gear->setGearsParent();
    gear->setGearType(GearType::NORMAL_GEAR);
    return gear;
}

// The sprite plays no part because the level type is fixed to NUMBER_MATCH, in line with hashCode.
bool NumberGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear, LevelType::NUMBER_MATCH);
}

std::optional<std::vector<std::string>> NumberGear::hashCode() const {
    return std::vector<std::string>{GearMatch::numberKey(*this)};
}
