// Turning the groups of a move into one removal, and the removal itself: column by column, with score,
// events, objective counting, the fall of the gears above and the refill from the top.
#include <algorithm>
#include <set>

#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearComparator.h"
#include "board/GearView.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

bool holds(const ObjectiveGamePlayMode::GearList& list, const ObjectiveGamePlayMode::GearPtr& gear) {
    return std::find(list.begin(), list.end(), gear) != list.end();
}

void appendAll(ObjectiveGamePlayMode::GearList& to, const ObjectiveGamePlayMode::GearList& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

void ObjectiveGamePlayMode::processMatchingList(const GearPtr& gear, GearList& gears, GearList& otherGears,
                                                GearList& finalGears, int megaGearCount,
                                                int megaGearCountOther) {
    if (static_cast<int>(gears.size()) < thresholdMatchCount - megaGearCount) {
        markDegrees(gears, megaGearCount);
        return;
    }
    processDualMatch(otherGears, gears, gear, megaGearCountOther);
    mergeLists(finalGears, gears);
}

void ObjectiveGamePlayMode::processDualMatch(GearList& gears, GearList& otherGears, const GearPtr& gear,
                                             int megaGearCount) {
    if (static_cast<int>(gears.size()) < thresholdMatchCount - megaGearCount) {
        return;
    }
    std::set<int> rows;
    std::set<int> columns;
    GearList copy = otherGears;
    gear->traverseWithCount(copy, rows, columns);
    for (int row : rows) {
        addRowToList(otherGears, row);
    }
    for (int column : columns) {
        addColumnToList(otherGears, column);
    }
}

void ObjectiveGamePlayMode::addRowToList(GearList& gears, int row) {
    if (!boardController) {
        return;
    }
    for (int column = 0; column < boardSize; ++column) {
        auto gear = boardController->GetGear(row, column);
        if (gear && !holds(gears, gear)) {
            gears.push_back(gear);
        }
    }
}

void ObjectiveGamePlayMode::addColumnToList(GearList& gears, int column) {
    if (!boardController) {
        return;
    }
    for (int row = 0; row < boardSize; ++row) {
        auto gear = boardController->GetGear(row, column);
        if (gear && !holds(gears, gear)) {
            gears.push_back(gear);
        }
    }
}

void ObjectiveGamePlayMode::mergeLists(GearList& list1, const GearList& list2) {
    for (const auto& gear : list2) {
        if (!holds(list1, gear)) {
            list1.push_back(gear);
        }
    }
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
    boardController->selectGearsThatCanBeDestroyed(matchingGears, destroyedFromMegaGear);
    std::erase(matchingGears, nullptr);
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
    for (auto& [column, info] : columns) {
        const auto shifts = getGearsToBeShifted(column, info);
        const GearList& removed = info.getGears();
        controller.clearGears(removed, withoutScore);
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

std::vector<GearShiftInfo> ObjectiveGamePlayMode::getGearsToBeShifted(int col,
                                                                      ConnectedGearInfo& connectedGearInfo) {
    GearList& removed = connectedGearInfo.getGears();
    std::stable_sort(removed.begin(), removed.end(), GearComparator());
    std::vector<GearShiftInfo> shifts;
    if (removed.empty() || !boardController) {
        return shifts;
    }
    int shiftSize = 1;
    for (int row = removed.front()->getRow() + 1; row < boardSize; ++row) {
        auto gear = boardController->GetGear(row, col);
        if (!gear) {
            continue;
        }
        if (holds(removed, gear)) {
            ++shiftSize;
        } else if (std::none_of(shifts.begin(), shifts.end(),
                                [&gear](const GearShiftInfo& shift) { return shift.getGear() == gear; })) {
            shifts.emplace_back(gear, shiftSize);
        }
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
