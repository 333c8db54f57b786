/*
 * Passes generateOrdinary a factory for random colour gears instead of a finished gear, ignoring
 * the requested number and sprite.
 */
#include "board/ColorGearGenerator.h"

#include "board/BoardController.h"
#include "board/ColorGear.h"

std::shared_ptr<Gear> ColorGearGenerator::generateGear(BoardController& boardController, int, SpritePtr) {
    return generateOrdinary(boardController,
                            [&] { return ColorGear::create(boardController.ref<BoardController>()); });
}
