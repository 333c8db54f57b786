#pragma once

#include "board/ChangingGear.h"

// A gear that takes a new random number after every third completed move.
class NumberChangeGear : public ChangingGear {
public:
    NumberChangeGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber,
                     SpritePtr sprite)
        : ChangingGear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<NumberChangeGear> create(engine::Ref<BoardController> controller,
                                                    int gearNumber = -1, SpritePtr sprite = nullptr);

protected:
    void takeNewValue() override;
};
