#pragma once

#include "board/Gear.h"

// A gear that needs two hits: the first removal that reaches it only cracks it.
class SolidGear : public Gear {
public:
    SolidGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite)
        : Gear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<SolidGear> create(engine::Ref<BoardController> controller, int gearNumber = -1,
                                             SpritePtr sprite = nullptr);

    bool doesMatch(const Gear& gear) const override;
    // Every call is one hit, scored, whatever the argument.
    bool canGearBeDestoyed(bool destroyedFromMegaGear) override;
    // One hit without its points, for a removal that scores from its outcome: answers whether the gear goes.
    bool takeHit();
    std::optional<std::vector<std::string>> hashCode() const override;
    // The hits taken so far; the plate shows cracked from the first.
    int hitsTaken() const { return numberOfMovesMade; }

private:
    int numberOfMovesToDestroy = 2;
    int numberOfMovesMade = 0;
};
