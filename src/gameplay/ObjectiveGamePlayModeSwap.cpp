// The player's picks: selection, the swap as the board model judges it, and its undo.
#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "boardmodel/GearType.h"
#include "boardmodel/MoveOutcome.h"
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
    const MoveOutcome swap =
        move_rules::trySwap(controller.readModel(), BoardModel::cellOf(first->getRow(), first->getColumn()),
                            BoardModel::cellOf(second->getRow(), second->getColumn()), matchRules());
    placeGear(controller, second, firstCell);
    placeGear(controller, first, secondCell);

    // The gear picked second is walked first: its run's mega gear is made before the other group is looked
    // at, as the model foresaw.
    playSwappedGroup(swap.secondGroup, swap.secondMegaGear);
    playSwappedGroup(swap.firstGroup, swap.firstMegaGear);
    if (!swap.stands) {
        undoSwap(controller, first, second, firstCell, secondCell);
        return;
    }
    resolveSwap(second, first, swap);
}

void ObjectiveGamePlayMode::playSwappedGroup(const CellSet& group, int megaGearCell) {
    GearList gears = gearsAt(group);
    const int megaCount = megaGearCell >= 0 ? processMegaGear(gears, gearAt(megaGearCell)) : 0;
    markDegrees(gears, megaCount);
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

void ObjectiveGamePlayMode::resolveSwap(const GearPtr& second, const GearPtr& first,
                                        const MoveOutcome& swap) {
    stopHintAnimation();
    second->unselectGear();
    first->unselectGear();
    selectedGears.clear();
    // Nothing taken: the model found too few gears beside the mega gears the swap made.
    if (!swap.taken.empty()) {
        moveScore = 0;
        for (const auto& taken : gearsAt(swap.taken)) {
            moveScore += taken->getGearScore();
        }
        // The swap's outcome already holds the removal: what goes, what resists and the hits.
        playRemoval(swap);
    }
    decreaseMoveCounter();
}
