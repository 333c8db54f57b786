// A removal as the board model judges it, played onto the board: the hits, then column by column the
// score, the events, the objective counting, the fall of the gears above and the refill from the top.
#include <algorithm>

#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearComparator.h"
#include "board/GearView.h"
#include "board/SolidGear.h"
#include "boardmodel/MoveOutcome.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

void appendAll(ObjectiveGamePlayMode::GearList& to, const ObjectiveGamePlayMode::GearList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

BoardModel ObjectiveGamePlayMode::boardModel() const {
    const auto* controller = boardController.get();
    return controller ? controller->readModel() : BoardModel{};
}

ObjectiveGamePlayMode::GearPtr ObjectiveGamePlayMode::gearAt(int cell) const {
    const auto* controller = boardController.get();
    return controller ? controller->GetGear(BoardModel::rowOf(cell), BoardModel::columnOf(cell)) : nullptr;
}

ObjectiveGamePlayMode::GearList ObjectiveGamePlayMode::gearsAt(const CellSet& cells) const {
    GearList gears;
    for (int cell : cells) {
        if (auto gear = gearAt(cell)) {
            gears.push_back(std::move(gear));
        }
    }
    return gears;
}

int ObjectiveGamePlayMode::cellOf(const GearPtr& gear) const {
    if (!gear) {
        return -1;
    }
    // Asked for every gear of a scan or a removal: a bounds test, not a board of values built each time.
    const int size = std::clamp(boardSize, 0, BoardModel::kMaxSize);
    const int row = gear->getRow();
    const int column = gear->getColumn();
    if (row < 0 || row >= size || column < 0 || column >= size) {
        return -1;
    }
    const int cell = BoardModel::cellOf(row, column);
    return gearAt(cell) == gear ? cell : -1;
}

void ObjectiveGamePlayMode::markDegrees(const GearList& gears, int megaGearCount) {
    const int degree = static_cast<int>(gears.size()) - megaGearCount;
    for (const auto& gear : gears) {
        if (gear) {
            gear->setDegree(degree);
        }
    }
}

void ObjectiveGamePlayMode::processMatchFound(GearList matchingGears, bool destroyedFromMegaGear) {
    canClick = false;
    if (!boardController) {
        finishResolution(false);
        return;
    }
    CellSet cells;
    for (const auto& gear : matchingGears) {
        if (const int cell = cellOf(gear); cell >= 0) {
            cells.insert(cell);
        }
    }
    playRemoval(move_rules::takeOff(boardModel(), cells, destroyedFromMegaGear));
}

void ObjectiveGamePlayMode::playRemoval(const MoveOutcome& removal) {
    canClick = false;
    // The hits, last listed first as the board controller asks them; a solid gear that only cracks is
    // looked at again by the next scan.
    for (int index = removal.taken.size(); index-- > 0;) {
        const int cell = removal.taken[index];
        if (!removal.hit.contains(cell)) {
            continue;
        }
        const GearPtr gear = gearAt(cell);
        if (auto* solid = dynamic_cast<SolidGear*>(gear.get())) {
            solid->takeHit();
        }
        addScore(MoveOutcome::kGearScore);
        if (removal.resisting.contains(cell)) {
            addNewGear(gear);
        }
    }
    const GearList matchingGears = gearsAt(removal.removed);
    if (matchingGears.empty()) {
        // Every gear resisted (intact solid gears, say): nothing falls, so no landing would ever hand the
        // board back. The resolution ends here as a quiet scan would.
        finishResolution(false);
        return;
    }

    if (matchingGears.size() >= 4) {
        excited.raise();
    } else if (matchingGears.size() == 3) {
        happy.raise();
    }

    showPoints(matchingGears);
    auto columns = convertToMap(matchingGears);
    removeAndRefill(columns, false);
    if (animatingGears.empty()) {
        // Nothing is sliding, so no landing will come to scan the board.
        finishResolution(false);
    }
}

void ObjectiveGamePlayMode::showPoints(const GearList& removed) {
    int points = 0;
    engine::Vec3 sum;
    int shown = 0;
    for (const auto& gear : removed) {
        points += gear->getGearScore();
        if (auto* view = gear->getGearView().get()) {
            sum = sum + view->object().position();
            ++shown;
        }
    }
    if (shown > 0) {
        onPointsScored.raise(sum * (1.0f / static_cast<float>(shown)), points);
    }
}

void ObjectiveGamePlayMode::removeAndRefill(ColumnMap& columns, bool withoutScore) {
    BoardController& controller = *boardController;
    // Each column's removal and refill touches that column only, so one reading serves every column.
    const BoardModel before = boardModel();
    for (auto& [column, info] : columns) {
        const auto shifts = shiftsOf(before, column, info);
        const GearList& removed = info.getGears();
        // The points come from the removal, not from each gear's destruction.
        controller.clearGears(removed, true);
        if (!withoutScore) {
            for (std::size_t gone = 0; gone < removed.size(); ++gone) {
                addScore(MoveOutcome::kGearScore);
            }
        }
        broadCastEventForGearRemoval(removed);
        removeFromObjective(removed);
        GearList moved;
        for (const auto& shift : shifts) {
            shift.getGear()->shiftDown(shift.getShiftSize());
            moved.push_back(shift.getGear());
        }
        const GearList created = controller.createGears(column, static_cast<int>(removed.size()));
        if (!created.empty()) {
            reshuffleReplacedNothing = false;
        }
        broadCastEventForGearAddition(created);
        for (GearList* list : {&shiftedOrNewGears, &animatingGears}) {
            appendAll(*list, created);
            appendAll(*list, moved);
        }
        if (!animatingGears.empty()) {
            isAnimating = true;
        }
    }
}

// Columns keep the order in which they first appear. The input must hold no nulls and no
// duplicates, since the size of each column's list later decides how many gears are created.
ObjectiveGamePlayMode::ColumnMap ObjectiveGamePlayMode::convertToMap(const GearList& gears) {
    ColumnMap map;
    for (const auto& gear : gears) {
        const int column = gear->getColumn();
        auto entry =
            std::find_if(map.begin(), map.end(), [column](const auto& item) { return item.first == column; });
        if (entry == map.end()) {
            ConnectedGearInfo info;
            info.setGears({gear});
            info.setMaxRow(gear->getRow());
            map.emplace_back(column, std::move(info));
        } else {
            entry->second.getGears().push_back(gear);
            if (gear->getRow() >= entry->second.getMaxRow()) {
                entry->second.setMaxRow(gear->getRow());
            }
        }
    }
    return map;
}

std::vector<GearShiftInfo> ObjectiveGamePlayMode::shiftsOf(const BoardModel& board, int col,
                                                           ConnectedGearInfo& connectedGearInfo) {
    GearList& removed = connectedGearInfo.getGears();
    std::stable_sort(removed.begin(), removed.end(), GearComparator());
    std::vector<GearShiftInfo> shifts;
    CellSet removedCells;
    for (const auto& gear : removed) {
        if (const int cell = cellOf(gear); cell >= 0) {
            removedCells.insert(cell);
        }
    }
    for (const Drop& drop : move_rules::columnFall(board, col, removedCells)) {
        shifts.emplace_back(gearAt(drop.from), BoardModel::rowOf(drop.from) - BoardModel::rowOf(drop.to));
    }
    return shifts;
}

void ObjectiveGamePlayMode::broadCastEventForGearRemoval(const GearList& gearsToRemove) {
    for (const auto& gear : gearsToRemove) {
        onRemovingGear.raise(gear);
    }
}

void ObjectiveGamePlayMode::broadCastEventForGearAddition(const GearList& gearsToAdd) {
    for (const auto& gear : gearsToAdd) {
        onAddingGear.raise(gear);
    }
}

void ObjectiveGamePlayMode::removeFromObjective(const GearList& gearsToRemove) {
    if (!objective) {
        return;
    }
    for (const auto& gear : gearsToRemove) {
        objective->onGearDestroyed(*gear);
    }
}
