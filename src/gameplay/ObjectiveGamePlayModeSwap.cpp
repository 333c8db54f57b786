// The player's picks: selection, the swap, its match test and its undo.
#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "boardmodel/GearType.h"
#include "engine/Engine.h"
#include "gameplay/ObjectiveGamePlayMode.h"

void ObjectiveGamePlayMode::placeGear(BoardController& controller, const GearPtr& gear, engine::Vec2 cell) {
    gear->setPosition(cell);
    if (const auto& board = controller.getBoard()) {
        board->setGear(static_cast<int>(cell.x), static_cast<int>(cell.y), gear);
    }
}

namespace {

// The player sees the two gears trade places and come back; a dragged gear glides back from where it was let
// go instead.
void showUndoneSwap(const Gear& first, const Gear& second, Control control) {
    if (auto* view = second.getGearView().get()) {
        view->showUndoneSwap(first.getRow(), first.getColumn());
    }
    if (control == Control::TOUCH) {
        if (auto* view = first.getGearView().get()) {
            view->showUndoneSwap(second.getRow(), second.getColumn());
        }
    }
}

}  // namespace

void ObjectiveGamePlayMode::onGearSelected(BoardController& controller, GearPtr gear) {
    if (!pickGear(controller, gear)) {
        return;
    }
    const GearPtr first = selectedGears[0];
    const GearPtr& second = gear;
    const engine::Vec2 firstCell = first->getPosition();
    const engine::Vec2 secondCell = second->getPosition();
    placeGear(controller, second, firstCell);
    placeGear(controller, first, secondCell);

    // The mega gears this swap makes, each in the cell of the first gear of its run.
    GearList madeMegaGears;
    SwappedGear secondSwapped = walkSwappedGear(controller, second, madeMegaGears);
    SwappedGear firstSwapped = walkSwappedGear(controller, first, madeMegaGears);
    if (!swapStands(secondSwapped) && !swapStands(firstSwapped)) {
        undoSwap(controller, first, second, firstCell, secondCell);
        return;
    }
    resolveSwap(secondSwapped, firstSwapped, madeMegaGears);
}

bool ObjectiveGamePlayMode::pickGear(BoardController& controller, const GearPtr& gear) {
    if (!canClick) {
        engine::logLine("can't click");
        return false;
    }
    if (!gear) {
        return false;
    }
    if (gear->getGearType() == GearType::MEGA_GEAR &&
        !(gameControl == Control::DRAG && selectedGears.size() == 1)) {
        engine::logLine("processMatch for mega gear");
        useMegaGear(gear->getNumber());
        return false;
    }
    if (std::find(selectedGears.begin(), selectedGears.end(), gear) != selectedGears.end()) {
        sad.raise();
        if (gameControl == Control::DRAG) {
            selectedGears.clear();
            gear->onUnselected();
            gear->unselectGear();
            gear->moveToOriginalPosition();
        }
        return false;
    }
    if (!boardController) {
        boardController = controller.ref<BoardController>();
    }
    // A booster or a fired mega gear may have taken the selected gear off the board meanwhile; swapping with
    // it would put a removed gear back into the grid.
    std::erase_if(selectedGears, [&controller](const GearPtr& selected) {
        return controller.GetGear(selected->getRow(), selected->getColumn()) != selected;
    });
    selectedGears.push_back(gear);
    gear->selectGear();
    return selectedGears.size() == 2;
}

ObjectiveGamePlayMode::SwappedGear ObjectiveGamePlayMode::walkSwappedGear(BoardController& controller,
                                                                          const GearPtr& gear,
                                                                          GearList& madeMegaGears) {
    SwappedGear swapped{gear, {}, {}, 0};
    gear->traverseOptimised(swapped.group, swapped.run);
    swapped.megaCount = processMegaGear(swapped.group, swapped.run);
    if (swapped.megaCount == 1) {
        madeMegaGears.push_back(
            controller.GetGear(swapped.run.front()->getRow(), swapped.run.front()->getColumn()));
    }
    markDegrees(swapped.group, swapped.megaCount);
    return swapped;
}

bool ObjectiveGamePlayMode::swapStands(const SwappedGear& swapped) const {
    return static_cast<int>(swapped.group.size()) >= thresholdMatchCount - swapped.megaCount;
}

void ObjectiveGamePlayMode::undoSwap(BoardController& controller, const GearPtr& first, const GearPtr& second,
                                     engine::Vec2 firstCell, engine::Vec2 secondCell) {
    sad.raise();
    engine::logLine(" clearing previous entry ");
    placeGear(controller, second, secondCell);
    placeGear(controller, first, firstCell);
    showUndoneSwap(*first, *second, gameControl);
    selectedGears.erase(std::find(selectedGears.begin(), selectedGears.end(), first));
    first->onUnselected();
    first->unselectGear();
    if (gameControl == Control::DRAG) {
        selectedGears.clear();
        first->moveToOriginalPosition();
        second->onUnselected();
        second->unselectGear();
    }
}

void ObjectiveGamePlayMode::resolveSwap(SwappedGear& second, SwappedGear& first,
                                        const GearList& madeMegaGears) {
    stopHintAnimation();
    second.gear->unselectGear();
    first.gear->unselectGear();
    selectedGears.clear();
    GearList finalGears;
    processMatchingList(second.gear, second.group, first.group, finalGears, second.megaCount,
                        first.megaCount);
    processMatchingList(first.gear, first.group, second.group, finalGears, first.megaCount, second.megaCount);
    // A dual match takes whole rows and columns, and with them the mega gear just made in one of them; that
    // gear is the player's reward, to be fired later. The gear that turned into it has left the board
    // already, yet the other swapped gear's group, walked before the turn, may still hold it: it must not go
    // twice.
    std::erase_if(finalGears, [this, &madeMegaGears](const GearPtr& swept) {
        return std::find(madeMegaGears.begin(), madeMegaGears.end(), swept) != madeMegaGears.end() ||
               boardController->GetGear(swept->getRow(), swept->getColumn()) != swept;
    });
    if (static_cast<int>(finalGears.size()) >= thresholdMatchCount - (second.megaCount + first.megaCount)) {
        moveScore = 0;
        for (const auto& removed : finalGears) {
            moveScore += removed->getGearScore();
        }
        processMatchFound(finalGears, false);
    }
    decreaseMoveCounter();
}
