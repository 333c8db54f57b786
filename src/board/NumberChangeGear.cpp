#include "board/NumberChangeGear.h"

#include "board/BoardController.h"
#include "board/GearMatch.h"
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

bool NumberChangeGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear);
}

void NumberChangeGear::onMoveCompleted() {
    ++numberOfMovesMade;
    if (numberOfMovesMade < numberOfMovesToChange) {
        return;
    }
    auto self = shared_from_this();
    auto* controller = boardController.get();
    if (controller != nullptr) {
        controller->triggerBeforeChange(self);
    }
    if (auto* view = gearView.as<NumberChangeGearView>().get()) {
        view->ShakeOnChange();
    }
    numberOfMovesMade = 0;
    // The new number may equal the old one.
    setNumber(engine::Engine::current().random().range(0, 10));
    if (auto* view = gearView.get()) {
        view->setGearNumber(getNumber());
    }
    if (controller != nullptr) {
        controller->triggerAfterChange(self);
        controller->AddNewGearInShiftedGearsList(self);
        controller->forceReScan();
    }
}

std::optional<std::vector<std::string>> NumberChangeGear::hashCode() const {
    return GearMatch::keys(*this);
}
