#pragma once

#include "board/GearGenerator.h"

// Makes the number gears of number-match levels, mixing in the level's special gears.
class NumberGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
