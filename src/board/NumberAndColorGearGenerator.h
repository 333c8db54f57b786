#pragma once

#include "board/GearGenerator.h"

// Makes the gears of colour-and-number levels, mixing in the level's special gears.
class NumberAndColorGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
