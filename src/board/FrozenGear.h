#pragma once

#include "board/Gear.h"

// A gear that matches nothing, spreads to its neighbours and goes only by a mega gear or the gear hammer.
class FrozenGear : public Gear {
public:
    FrozenGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite)
        : Gear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<FrozenGear> create(engine::Ref<BoardController> controller, int gearNumber = -1,
                                              SpritePtr sprite = nullptr);

    bool doesMatch(const Gear& gear) const override;
    // Only a removal by a mega gear or the gear hammer takes it.
    bool canGearBeDestoyed(bool destroyedFromMegaGear) override;
    std::optional<std::vector<std::string>> hashCode() const override;
};
