/*
 * Builds a colour-change gear with its view and type, and picks its new colour at random.
 */
#include "board/ColorChangeGear.h"

#include "board/ColorChangeGearView.h"
#include "engine/Engine.h"
#include "engine/Random.h"

std::shared_ptr<ColorChangeGear> ColorChangeGear::create(engine::Ref<BoardController> controller,
                                                         int gearNumber, SpritePtr sprite) {
    auto gear = std::make_shared<ColorChangeGear>(ConstructionKey{}, std::move(controller), gearNumber,
                                                  std::move(sprite));
    // The view comes first: setGearsParent does nothing while gearView is empty.
    gear->attachView<ColorChangeGearView>("ColorChangeGear");
    gear->setGearsParent();
    gear->setGearType(GearType::COLOR_CHANGE_GEAR);
    return gear;
}

// The number stays as it is, and the draw may repeat the current colour.
void ColorChangeGear::takeNewValue() {
    changeSpriteIndex(engine::Engine::current().random().range(1, 10));
}
