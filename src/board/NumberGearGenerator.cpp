/*
 * Number gears come from the lambda with random values; the number and sprite passed in are
 * ignored.
 */
#include "board/NumberGearGenerator.h"

#include "board/BoardController.h"
#include "board/NumberGear.h"

std::shared_ptr<Gear> NumberGearGenerator::generateGear(BoardController& boardController, int, SpritePtr) {
    return generateOrdinary(boardController,
                            [&] { return NumberGear::create(boardController.ref<BoardController>()); });
}
