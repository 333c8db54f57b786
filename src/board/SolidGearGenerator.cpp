/*
 * Hands both values on, so a solid gear can be made to order; -1 and a null sprite mean random
 * ones.
 */
#include "board/SolidGearGenerator.h"

#include "board/BoardController.h"
#include "board/SolidGear.h"

std::shared_ptr<Gear> SolidGearGenerator::generateGear(BoardController& boardController, int gearNumber,
                                                       SpritePtr sprite) {
    return SolidGear::create(boardController.ref<BoardController>(), gearNumber, std::move(sprite));
}
