/*
 * Drops the number and sprite passed in; the new gear draws its own.
 */
#include "board/TimerGearGenerator.h"

#include "board/BoardController.h"
#include "board/TimerGear.h"

std::shared_ptr<Gear> TimerGearGenerator::generateGear(BoardController& boardController, int, SpritePtr) {
    return TimerGear::create(boardController.ref<BoardController>());
}
