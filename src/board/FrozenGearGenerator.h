#pragma once

#include "board/GearGenerator.h"

// Makes one frozen gear with a given number and colour.
class FrozenGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
