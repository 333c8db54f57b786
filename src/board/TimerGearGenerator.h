#pragma once

#include "board/GearGenerator.h"

// Makes one timer gear (random number and colour).
class TimerGearGenerator : public GearGenerator {
public:
    std::shared_ptr<Gear> generateGear(BoardController& boardController, int gearNumber,
                                       SpritePtr sprite) override;
};
