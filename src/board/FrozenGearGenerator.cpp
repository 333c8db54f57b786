/*
 * Passes the requested number and sprite on to create, where -1 or a null sprite is replaced by a
 * random pick.
 */
#include "board/FrozenGearGenerator.h"

#include "board/BoardController.h"
#include "board/FrozenGear.h"

std::shared_ptr<Gear> FrozenGearGenerator::generateGear(BoardController& boardController, int gearNumber,
                                                        SpritePtr sprite) {
    return FrozenGear::create(boardController.ref<BoardController>(), gearNumber, std::move(sprite));
}
