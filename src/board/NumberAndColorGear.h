#pragma once

#include "board/Gear.h"

// An ordinary gear of colour-and-number levels: matches gears with the same number and sprite.
class NumberAndColorGear : public Gear {
public:
    NumberAndColorGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber,
                       SpritePtr sprite)
        : Gear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<NumberAndColorGear> create(engine::Ref<BoardController> controller,
                                                      int gearNumber = -1, SpritePtr sprite = nullptr);

    bool doesMatch(const Gear& gear) const override;
    std::optional<std::vector<std::string>> hashCode() const override;
};
