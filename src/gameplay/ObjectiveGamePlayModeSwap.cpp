// The player's picks: selection, the swap, its match test and its undo.
#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "boardmodel/GearType.h"
#include "engine/Engine.h"
#include "gameplay/ObjectiveGamePlayMode.h"

void ObjectiveGamePlayMode::placeGear(BoardController& controller, const GearPtr& gear, engine::Vec2 cell) {
    gear->setPosition(cell);
    if (const auto& board = controller.getBoard()) {
        board->setGear(static_cast<int>(cell.x), static_cast<int>(cell.y), gear);
    }
}

void ObjectiveGamePlayMode::onGearSelected(BoardController& controller, GearPtr gear) {
    if (!canClick) {
        engine::logLine("can't click");
        return;
    }
    if (!gear) {
        return;
    }
    if (gear->getGearType() == GearType::MEGA_GEAR &&
        !(gameControl == Control::DRAG && selectedGears.size() == 1)) {
        engine::logLine("processMatch for mega gear");
        useMegaGear(gear->getNumber());
        return;
    }
    if (std::find(selectedGears.begin(), selectedGears.end(), gear) != selectedGears.end()) {
        sad.raise();
        if (gameControl == Control::DRAG) {
            selectedGears.clear();
            gear->onUnselected();
            gear->unselectGear();
            gear->moveToOriginalPosition();
        }
        return;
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
    if (selectedGears.size() != 2) {
        return;
    }

    GearPtr first = selectedGears[0];
    const GearPtr& second = gear;
    const engine::Vec2 firstCell = first->getPosition();
    const engine::Vec2 secondCell = second->getPosition();
    placeGear(controller, second, firstCell);
    placeGear(controller, first, secondCell);

    // The mega gears this swap makes, each in the cell of the first gear of its run.
    GearList madeMegaGears;
    const auto noteMegaGear = [&controller, &madeMegaGears](const GearList& run, int megaCount) {
        if (megaCount == 1) {
            madeMegaGears.push_back(controller.GetGear(run.front()->getRow(), run.front()->getColumn()));
        }
    };

    GearList secondGroup;
    GearList secondRun;
    second->traverseOptimised(secondGroup, secondRun);
    const int secondMegaCount = processMegaGear(secondGroup, secondRun);
    noteMegaGear(secondRun, secondMegaCount);
    markDegrees(secondGroup, secondMegaCount);

    GearList firstGroup;
    GearList firstRun;
    first->traverseOptimised(firstGroup, firstRun);
    const int firstMegaCount = processMegaGear(firstGroup, firstRun);
    noteMegaGear(firstRun, firstMegaCount);
    markDegrees(firstGroup, firstMegaCount);

    GearList finalGears;
    const auto stands = [this](const GearList& group, int megaCount) {
        return static_cast<int>(group.size()) >= thresholdMatchCount - megaCount;
    };
    if (!stands(secondGroup, secondMegaCount) && !stands(firstGroup, firstMegaCount)) {
        sad.raise();
        engine::logLine(" clearing previous entry ");
        placeGear(controller, second, secondCell);
        placeGear(controller, first, firstCell);
        selectedGears.erase(std::find(selectedGears.begin(), selectedGears.end(), first));
        first->onUnselected();
        first->unselectGear();
        if (gameControl == Control::DRAG) {
            selectedGears.clear();
            first->moveToOriginalPosition();
            second->onUnselected();
            second->unselectGear();
        }
        return;
    }

    stopHintAnimation();
    second->unselectGear();
    first->unselectGear();
    selectedGears.clear();
    processMatchingList(second, secondGroup, firstGroup, finalGears, secondMegaCount, firstMegaCount);
    processMatchingList(first, firstGroup, secondGroup, finalGears, firstMegaCount, secondMegaCount);
    // A dual match takes whole rows and columns, and with them the mega gear just made in one of them; that
    // gear is the player's reward, to be fired later.
    std::erase_if(finalGears, [&madeMegaGears](const GearPtr& swept) {
        return std::find(madeMegaGears.begin(), madeMegaGears.end(), swept) != madeMegaGears.end();
    });
    if (static_cast<int>(finalGears.size()) >= thresholdMatchCount - (secondMegaCount + firstMegaCount)) {
        moveScore = 0;
        for (const auto& removed : finalGears) {
            moveScore += removed->getGearScore();
        }
        processMatchFound(finalGears, false);
    }
    decreaseMoveCounter();
}
