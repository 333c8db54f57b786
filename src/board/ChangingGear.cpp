/*
 * Counts completed moves and, on the third, swaps the gear's value between two calls to the
 * controller; matching and keys both come from GearMatch.
 */
#include "board/ChangingGear.h"

#include "board/BoardController.h"
#include "board/ChangingGearView.h"
#include "board/GearMatch.h"

bool ChangingGear::doesMatch(const Gear& gear) const {
    return GearMatch::doesMatch(*this, gear);
}

void ChangingGear::onMoveCompleted() {
    ++numberOfMovesMade;
    if (numberOfMovesMade < numberOfMovesToChange) {
        return;
    }
    auto self = shared_from_this();
    auto* controller = boardController.get();
    // Called while the old value is still in place.
    if (controller != nullptr) {
        controller->triggerBeforeChange(self);
    }
    if (auto* view = gearView.as<ChangingGearView>().get()) {
        view->ShakeOnChange();
    }
    // Back to 0 before the rescan is forced, so movesCounted already shows a new cycle by then.
    numberOfMovesMade = 0;
    takeNewValue();
    if (controller != nullptr) {
        controller->triggerAfterChange(self);
        controller->AddNewGearInShiftedGearsList(self);
        controller->forceReScan();
    }
}

std::optional<std::vector<std::string>> ChangingGear::hashCode() const {
    return GearMatch::keys(*this);
}
