/*
 * Builds a gear with its view, parent and type set, and gives it a match rule and a single key
 * that both rest on number and sprite together.
 */
#include "board/NumberAndColorGear.h"

#include "board/GearMatch.h"
#include "board/NumberAndColorGearView.h"

std::shared_ptr<NumberAndColorGear> NumberAndColorGear::create(engine::Ref<BoardController> controller,
                                                               int gearNumber, SpritePtr sprite) {
    auto gear = std::make_shared<NumberAndColorGear>(ConstructionKey{}, std::move(controller), gearNumber,
                                                     std::move(sprite));
    gear->attachView<NumberAndColorGearView>("BothGear");
    gear->setGearsParent();
    gear->setGearType(GearType::NORMAL_GEAR);
    return gear;
}

// The level type is a constant here, not read from the board controller, so hashCode's combined
// key has to stay in step with it.
bool NumberAndColorGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear, LevelType::COLOR_AND_NUMBER_MATCH);
}

std::optional<std::vector<std::string>> NumberAndColorGear::hashCode() const {
    return std::vector<std::string>{GearMatch::combinedKey(*this)};
}
