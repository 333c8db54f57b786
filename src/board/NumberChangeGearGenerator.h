#pragma once

#include "board/GearGenerator.h"

// Makes one number-change gear (random number and colour).
class NumberChangeGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
