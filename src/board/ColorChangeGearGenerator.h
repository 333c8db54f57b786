#pragma once

#include "board/GearGenerator.h"

// Makes one colour-change gear (random number and colour).
class ColorChangeGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
