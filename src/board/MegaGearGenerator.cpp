/*
 * Passes the requested number and sprite straight on, so the caller decides both; -1 and a null
 * sprite leave them random.
 */
#include "board/MegaGearGenerator.h"

#include "board/BoardController.h"
#include "board/MegaGear.h"

std::shared_ptr<Gear> MegaGearGenerator::generateGear(BoardController& boardController, int gearNumber,
                                                      SpritePtr sprite) {
    return MegaGear::create(boardController.ref<BoardController>(), gearNumber, std::move(sprite));
}
