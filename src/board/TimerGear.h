#pragma once

#include "board/Gear.h"

// A gear that counts three completed moves down and is then replaced in its cell by a solid gear.
class TimerGear : public Gear {
public:
    TimerGear(ConstructionKey key, engine::Ref<BoardController> controller, int gearNumber, SpritePtr sprite)
        : Gear(key, std::move(controller), gearNumber, std::move(sprite)) {}

    // A gear number of -1 and no sprite give a random number and colour.
    static std::shared_ptr<TimerGear> create(engine::Ref<BoardController> controller, int gearNumber = -1,
                                             SpritePtr sprite = nullptr);

    bool doesMatch(const Gear& gear) const override;
    void onMoveCompleted() override;
    std::optional<std::vector<std::string>> hashCode() const override;
    // The completed moves counted since the last change.
    int movesCounted() const { return numberOfMovesMade; }

private:
    int numberOfMovesToChange = 3;
    int numberOfMovesMade = 0;
};
