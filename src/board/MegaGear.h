#pragma once

#include "board/Gear.h"

// A gear that matches nothing; selecting it clears every gear of its number.
class MegaGear : public Gear {
public:
    MegaGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite)
        : Gear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<MegaGear> create(engine::Ref<BoardController> controller, int gearNumber = -1,
                                            SpritePtr sprite = nullptr);

    bool doesMatch(const Gear& gear) const override;
    std::optional<std::vector<std::string>> hashCode() const override;
};
