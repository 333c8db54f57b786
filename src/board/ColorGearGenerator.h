#pragma once

#include "board/GearGenerator.h"

// Makes the colour gears of colour-match levels, mixing in the level's special gears.
class ColorGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
