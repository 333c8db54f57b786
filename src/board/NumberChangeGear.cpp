/*
 * Builds a gear with its view and supplies a fresh random number when the base class asks for a
 * new value.
 */
#include "board/NumberChangeGear.h"

#include "board/NumberChangeGearView.h"
#include "engine/Engine.h"
#include "engine/Random.h"

std::shared_ptr<NumberChangeGear> NumberChangeGear::create(engine::Ref<BoardController> controller,
                                                           int gearNumber, SpritePtr sprite) {
    auto gear = std::make_shared<NumberChangeGear>(ConstructionKey{}, std::move(controller), gearNumber,
                                                   std::move(sprite));
    gear->attachView<NumberChangeGearView>("NumberChangeGear");
    gear->setGearsParent();
    gear->setGearType(GearType::NUMBER_CHANGE_GEAR);
    return gear;
}

void NumberChangeGear::takeNewValue() {
    // The draw does not exclude the current number, so a change can leave the gear as it was.
    setNumber(engine::Engine::current().random().range(0, 10));
    // The gear already holds the new number here, so a missing view loses only the display.
    if (auto* view = gearView.get()) {
        view->setGearNumber(getNumber());
    }
}
