/*
 * Makes a colour-change gear for any request: the number and sprite passed in are ignored, and
 * create's defaults draw both at random.
 */
#include "board/ColorChangeGearGenerator.h"

#include "board/BoardController.h"
#include "board/ColorChangeGear.h"

std::shared_ptr<Gear> ColorChangeGearGenerator::generateGear(BoardController& boardController, int,
                                                             SpritePtr) {
    return ColorChangeGear::create(boardController.ref<BoardController>());
}
