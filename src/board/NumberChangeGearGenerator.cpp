/*
 * Makes the gear with default arguments, so a number or sprite passed by the caller has no effect.
 */
#include "board/NumberChangeGearGenerator.h"

#include "board/BoardController.h"
#include "board/NumberChangeGear.h"

std::shared_ptr<Gear> NumberChangeGearGenerator::generateGear(BoardController& boardController, int,
                                                              SpritePtr) {
    return NumberChangeGear::create(boardController.ref<BoardController>());
}
