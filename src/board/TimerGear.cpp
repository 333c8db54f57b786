/*
 * Counts completed moves on a gear and, at the last one, exchanges it for a solid gear in the same
 * cell. The old gear leaves the listeners and the grid before the new one is placed and filed, and
 * a rescan ends the exchange.
 */
#include "board/TimerGear.h"

#include "board/BoardController.h"
#include "board/GearMatch.h"
#include "board/TimerGearView.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

std::shared_ptr<TimerGear> TimerGear::create(engine::Ref<BoardController> controller, int gearNumber,
                                             SpritePtr sprite) {
    auto gear =
        std::make_shared<TimerGear>(ConstructionKey{}, std::move(controller), gearNumber, std::move(sprite));
    auto view = gear->attachView<TimerGearView>("TimerGear");
    gear->setGearType(GearType::TIMER_GEAR);
    if (auto* timerView = view.get()) {
        // Shows the full count of 3 from the start, since onMoveCompleted writes the label only
        // after a move.
        timerView->SetTimerText(std::to_string(gear->numberOfMovesToChange));
    }
    gear->setGearsParent();
    return gear;
}

bool TimerGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear);
}

void TimerGear::onMoveCompleted() {
    ++numberOfMovesMade;
    // With 3 moves to count, the first leaves 2 and the second 1, and both only update the label;
    // the third leaves 0 and goes on to the exchange.
    const int left = numberOfMovesToChange - numberOfMovesMade;
    if (left > 0) {
        if (auto* view = gearView.as<TimerGearView>().get()) {
            view->SetTimerText(std::to_string(left));
        }
        return;
    }
    auto self = shared_from_this();  // the grid lets go of this gear below
    const std::string viewName = gearView ? gearView->object().name() : std::string();
    engine::logLine("destoy gear = " + viewName + " , gear number is = " + std::to_string(getNumber()));
    numberOfMovesMade = 0;
    if (auto* view = gearView.get()) {
        view->destroyGear();
    }
    auto* controller = boardController.get();
    if (controller == nullptr) {
        return;
    }
    // Listeners find the gear under its present keys, so they are told before its cell is emptied.
    controller->triggerBeforeChange(self);
    controller->setGear(getRow(), getColumn(), nullptr);
    // The move finder learns of the solid gear before the rescan runs: the rescan may match the new gear at
    // once and move it down, leaving another gear in this cell.
    auto solid =
        controller->placeSpecialGear(GearType::SOLID_GEAR, getNumber(), getRow(), getColumn(), getSprite());
    // Without a new gear there is nothing to file, and no rescan is asked for.
    if (solid) {
        controller->triggerAfterChange(solid);
        controller->forceReScan();
    }
}

std::optional<std::vector<std::string>> TimerGear::hashCode() const {
    return GearMatch::keys(*this);
}
