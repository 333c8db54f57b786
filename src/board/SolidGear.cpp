/*
 * Builds a gear that survives its first hit and counts hits in one place, takeHit.
 * canGearBeDestoyed goes through it and adds the score, while a caller that scores by itself calls
 * takeHit directly.
 */
#include "board/SolidGear.h"

#include "board/BoardController.h"
#include "board/GearMatch.h"
#include "board/SolidGearView.h"
#include "engine/Engine.h"

std::shared_ptr<SolidGear> SolidGear::create(engine::Ref<BoardController> controller, int gearNumber,
                                             SpritePtr sprite) {
    auto gear =
        std::make_shared<SolidGear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
    // Logs the number as passed in, so a gear asked for with a random number shows -1.
    engine::logLine("SOLID GEAR -------" + std::to_string(gearNumber));
    gear->attachView<SolidGearView>("SolidGear");
    gear->setGearsParent();
    gear->setGearType(GearType::SOLID_GEAR);
    return gear;
}

bool SolidGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear);
}

bool SolidGear::canGearBeDestoyed(bool) {
    const bool goes = takeHit();
    if (auto* controller = boardController.get()) {
        controller->addScore(gearScore);
    }
    return goes;
}

// With two hits needed, the first call counts 1, swaps the image and answers false; the second
// counts 2 and answers true.
bool SolidGear::takeHit() {
    ++numberOfMovesMade;
    if (numberOfMovesMade >= numberOfMovesToDestroy) {
        return true;
    }
    if (auto* view = gearView.as<SolidGearView>().get()) {
        view->ChangeSolidGearImage();
    }
    return false;
}

std::optional<std::vector<std::string>> SolidGear::hashCode() const {
    return GearMatch::keys(*this);
}
