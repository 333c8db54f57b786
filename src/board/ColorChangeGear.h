#pragma once

#include "board/Gear.h"

// A gear that takes a new random colour after every third completed move.
class ColorChangeGear : public Gear {
public:
    ColorChangeGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber,
                    SpritePtr sprite)
        : Gear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<ColorChangeGear> create(engine::Ref<BoardController> controller,
                                                   int gearNumber = -1, SpritePtr sprite = nullptr);

    bool doesMatch(const Gear& gear) const override;
    void onMoveCompleted() override;
    std::optional<std::vector<std::string>> hashCode() const override;

private:
    int numberOfMovesToChange = 3;
    int numberOfMovesMade = 0;
};
