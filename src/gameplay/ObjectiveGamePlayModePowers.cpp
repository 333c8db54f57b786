// Special gears in play (mega gears forming and firing, frozen gears spreading), the gear hammer and the
// reshuffle of a board without moves.
#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "board/BoardController.h"
#include "board/FrozenGear.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "board/SolidGear.h"
#include "boardmodel/GearType.h"
#include "boardmodel/MoveOutcome.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

// The gear kind's class name, as the freeze warning names it ("NumberGear").
std::string className(const Gear& gear) {
    const char* mangled = typeid(gear).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

int ObjectiveGamePlayMode::processMegaGear(GearList& gears, const GearPtr& fused) {
    if (!fused || !boardController) {
        return 0;
    }
    std::erase(gears, fused);
    const int row = fused->getRow();
    const int column = fused->getColumn();
    const int number = fused->getNumber();
    boardController->clearGears({fused}, true);
    onRemovingGear.raise(fused);
    removeFromObjective({fused});
    boardController->generateSpecialGear(GearType::MEGA_GEAR, number, row, column, nullptr);
    if (auto mega = boardController->GetGear(row, column)) {
        onAddingGear.raise(mega);
    }
    return 1;
}

void ObjectiveGamePlayMode::useMegaGear(int gearNum) {
    engine::logLine("processMatch for mega gear");
    if (!boardController) {
        return;
    }
    GearList gears = gearsAt(move_rules::gearsOfNumber(boardModel(), gearNum));
    if (!gears.empty()) {
        processMatchFound(std::move(gears), true);
    }
}

void ObjectiveGamePlayMode::useGearHammer() {
    if (!boardController) {
        return;
    }
    const BoardModel before = boardModel();
    BoardModel struck = before;
    const CellSet taken = move_rules::hammerBlow(struck);
    // The first blow, on every solid gear of the board, row 0 first.
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        if (struck.at(cell).state == before.at(cell).state) {
            continue;
        }
        if (auto* solid = dynamic_cast<SolidGear*>(gearAt(cell).get())) {
            solid->takeHit();
        }
        addScore(MoveOutcome::kGearScore);
    }
    if (!taken.empty()) {
        processMatchFound(gearsAt(taken), true);
    }
}

void ObjectiveGamePlayMode::addFrozenGear(GearPtr frozenGear) {
    if (auto frozen = std::dynamic_pointer_cast<FrozenGear>(frozenGear)) {
        frozenGearsOnBoard.push_back(std::move(frozen));
    } else {
        engine::logWarning("addFrozenGear: not a frozen gear; ignored");
    }
}

void ObjectiveGamePlayMode::checkFrozeGear() {
    if (!boardController) {
        return;
    }
    // A frozen gear that a mega gear or the hammer took away would otherwise go on freezing the neighbours of
    // the cell it left.
    std::erase_if(frozenGearsOnBoard, [this](const std::shared_ptr<FrozenGear>& frozen) {
        return boardController->GetGear(frozen->getRow(), frozen->getColumn()) != frozen;
    });
    if (frozenGearsOnBoard.empty()) {
        return;
    }
    auto& random = engine::Engine::current().random();
    std::shared_ptr<FrozenGear> source = frozenGearsOnBoard[static_cast<std::size_t>(
        random.range(0, static_cast<int>(frozenGearsOnBoard.size())))];
    const GearList neighbours = source->getAdjacentFrozenGears();
    if (neighbours.empty()) {
        return;
    }
    GearPtr victim =
        neighbours[static_cast<std::size_t>(random.range(0, static_cast<int>(neighbours.size())))];
    engine::logWarning("gearToFreeze -- " + className(*victim));

    BoardController& controller = *boardController;
    controller.triggerBeforeChange(victim);
    const int row = victim->getRow();
    const int column = victim->getColumn();
    controller.setGear(row, column, nullptr);
    controller.generateSpecialGear(GearType::FROZEN_GEAR, victim->getNumber(), row, column,
                                   victim->getSprite());
    if (auto frozen = controller.GetGear(row, column)) {
        controller.triggerAfterChange(frozen);
    }
    if (neighbours.size() == 1) {
        std::erase(frozenGearsOnBoard, source);
    }
    if (auto view = victim->getGearView()) {
        view->destroyGear();
    }
    forceReScan();
}

void ObjectiveGamePlayMode::processReshuffle() {
    if (!boardController) {
        canClick = false;
        finishResolution(false);
        return;
    }
    BoardController& controller = *boardController;
    auto columns = convertToMap(controller.getAllNormalGears());
    if (columns.empty()) {
        // Only special gears on the board: nothing is replaced and nothing lands, so the board is handed back
        // at once, as after a scan that found nothing. That restarts the reshuffle check, which would find
        // the same board and come back here every time; until a refill brings ordinary gears, once is enough.
        if (!reshuffleReplacedNothing) {
            reshuffleReplacedNothing = true;
            finishResolution(false);
        }
        return;
    }
    canClick = false;
    removeAndRefill(columns, true);
    if (animatingGears.empty()) {
        finishResolution(false);
    }
}
