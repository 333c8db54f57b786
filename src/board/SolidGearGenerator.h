#pragma once

#include "board/GearGenerator.h"

// Makes one solid gear with a given number and colour.
class SolidGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
