#pragma once

#include "board/GearGenerator.h"

// Makes one mega gear with a given number and colour.
class MegaGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
