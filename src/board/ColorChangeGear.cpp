#include "board/ColorChangeGear.h"

#include "board/BoardController.h"
#include "board/ColorChangeGearView.h"
#include "board/GearMatch.h"
#include "engine/Engine.h"
#include "engine/Random.h"

std::shared_ptr<ColorChangeGear> ColorChangeGear::create(engine::Ref<BoardController> controller,
                                                         int gearNumber, SpritePtr sprite) {
    auto gear = std::make_shared<ColorChangeGear>(ConstructionKey{}, std::move(controller), gearNumber,
                                                  std::move(sprite));
    gear->attachView<ColorChangeGearView>("ColorChangeGear");
    gear->setGearsParent();
    gear->setGearType(GearType::COLOR_CHANGE_GEAR);
    return gear;
}

bool ColorChangeGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear);
}

void ColorChangeGear::onMoveCompleted() {
    ++numberOfMovesMade;
    if (numberOfMovesMade < numberOfMovesToChange) {
        return;
    }
    auto self = shared_from_this();
    auto* controller = boardController.get();
    if (controller != nullptr) {
        controller->triggerBeforeChange(self);
    }
    if (auto* view = gearView.as<ColorChangeGearView>().get()) {
        view->ShakeOnChange();
    }
    numberOfMovesMade = 0;
    // The new colour may equal the old one.
    changeSpriteIndex(engine::Engine::current().random().range(1, 10));
    if (controller != nullptr) {
        controller->triggerAfterChange(self);
        controller->AddNewGearInShiftedGearsList(self);
        controller->forceReScan();
    }
}

std::optional<std::vector<std::string>> ColorChangeGear::hashCode() const {
    return GearMatch::keys(*this);
}
