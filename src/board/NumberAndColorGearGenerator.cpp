/*
 * Ignores the number and sprite it is given: the lambda hands generateOrdinary a way to make a
 * gear with random values.
 */
#include "board/NumberAndColorGearGenerator.h"

#include "board/BoardController.h"
#include "board/NumberAndColorGear.h"

std::shared_ptr<Gear> NumberAndColorGearGenerator::generateGear(BoardController& boardController, int,
                                                                SpritePtr) {
    return generateOrdinary(
        boardController, [&] { return NumberAndColorGear::create(boardController.ref<BoardController>()); });
}
