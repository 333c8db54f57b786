/*
 * Files gears in lists by key and turns such a list into a hint, a pair of cells raised through
 * onCalculatedHints. The mode's removal, addition and change events drive removeGear and addGear,
 * which read the keys from the gear at the time of the call. Hints come by two routes: a matching
 * group is walked on the board and a neighbour outside it is picked, or the cell between two given
 * gears is worked out from their positions. Completion of the game empties the lists and withdraws
 * the listeners.
 */
#include "assist/ResolverDataHolder.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "engine/Engine.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

bool holds(const ResolverDataHolder::GearList& gears, const Gear* gear) {
    return std::any_of(gears.begin(), gears.end(), [gear](const auto& entry) { return entry.get() == gear; });
}

engine::Vec2 cell(int row, int column) {
    return {static_cast<float>(row), static_cast<float>(column)};
}

}  // namespace

ResolverDataHolder::ResolverDataHolder(engine::Ref<ObjectiveGamePlayMode> mode)
    : gamePlayMode(std::move(mode)) {
    init();
}

ResolverDataHolder::~ResolverDataHolder() {
    // A level torn down without its completion event still holds this object in its listener lists.
    unsubscribe();
}

void ResolverDataHolder::init() {
    auto mode = gamePlayMode.lock();
    if (!mode) {
        return;
    }
    // One mode at a time: a holder moved to a new mode lets go of the old one's events.
    unsubscribe();
    mode->subscribeForGearRemovalEvent(this, &ResolverDataHolder::removeGear);
    mode->subscribeForGearAdditionEvent(this, &ResolverDataHolder::addGear);
    mode->subscribeForGameCompletion(this, &ResolverDataHolder::gameCompleted);
    mode->subscribeForGearChange(this, &ResolverDataHolder::removeGear, &ResolverDataHolder::addGear);
    subscribedTo = mode;
}

void ResolverDataHolder::setGameplayMode(engine::Ref<ObjectiveGamePlayMode> mode) {
    const bool hadLiveMode = static_cast<bool>(gamePlayMode);
    gamePlayMode = std::move(mode);
    // With a live mode already set, only the reference changes: the listeners stay with the mode
    // in subscribedTo until init is called.
    if (!hadLiveMode) {
        init();
    }
}

void ResolverDataHolder::addGear(GearPtr gear) {
    if (!gear) {
        return;
    }
    auto keys = gear->hashCode();
    if (!keys) {
        return;
    }
    for (const auto& key : *keys) {
        GearList& gears = map[key];
        // Compared by address, so a gear announced twice still stands once in each list.
        if (!holds(gears, gear.get())) {
            gears.push_back(gear);
        }
    }
}

void ResolverDataHolder::removeGear(GearPtr gear) {
    if (!gear) {
        return;
    }
    // These are the gear's present keys, so removal has to run before the gear changes; afterwards
    // its entry under an old key would not be found and would stay.
    auto keys = gear->hashCode();
    if (!keys) {
        return;
    }
    for (const auto& key : *keys) {
        auto entry = map.find(key);
        if (entry == map.end()) {
            continue;
        }
        std::erase(entry->second, gear);
        // Dropping an emptied list keeps keys without gears out of the index, and lets map.empty()
        // below mean that no filed gear is left.
        if (entry->second.empty()) {
            map.erase(entry);
        }
    }
    if (map.empty()) {
        engine::logLine("map is empty");
    }
}

// The result points into the board's own grid, which saves a shared pointer copy but holds only
// until that cell is written again.
template <class Excluded>
const ResolverDataHolder::GearPtr* ResolverDataHolder::firstNeighbour(const Board* board, const Gear& gear,
                                                                      Excluded excluded) {
    if (board == nullptr) {
        return nullptr;
    }
    const int row = gear.getRow();
    const int column = gear.getColumn();
    // For a gear at row 0, column 0 these are (0,1), (1,0), (0,-1) and (-1,0); the last two lie
    // off the board and are skipped.
    const int cells[4][2] = {{row, column + 1}, {row + 1, column}, {row, column - 1}, {row - 1, column}};
    for (const auto& [r, c] : cells) {
        if (!board->contains(r, c)) {
            continue;
        }
        const GearPtr& neighbour =
            board->GetGears()[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (neighbour && !excluded(neighbour.get())) {
            return &neighbour;
        }
    }
    return nullptr;
}

ResolverDataHolder::GearPtr ResolverDataHolder::getNeighbour(const Gear& gear,
                                                             const GearList& existingNeighbours) const {
    auto* mode = gamePlayMode.get();
    auto* controller = mode != nullptr ? mode->boardController.get() : nullptr;
    if (controller == nullptr) {
        return nullptr;
    }
    const GearPtr* neighbour = firstNeighbour(controller->getBoard().get(), gear, [&](const Gear* candidate) {
        return holds(existingNeighbours, candidate);
    });
    return neighbour != nullptr ? *neighbour : nullptr;
}

void ResolverDataHolder::calculateHints(const GearList& sortedGears) {
    if (sortedGears.empty() || !sortedGears.front()) {
        return;
    }
    // The free cell is looked for on the board of the level's controller, which the walk reads as well.
    auto mode = gamePlayMode.weak().lock();
    const bool live = mode && !mode->isDestroyed();
    if (live) {
        walker.begin(mode->boardController);
    } else {
        // The group is still walked here, but the null board passed below yields no neighbour, so
        // no hint is raised.
        walker.begin();
    }
    suggestFreeNeighbour(sortedGears, walker, live ? walker.board() : nullptr);
    walker.end();
}

void ResolverDataHolder::calculateHints(const GearList& sortedGears, BoardRead& searchWalker) {
    if (sortedGears.empty() || !sortedGears.front()) {
        return;
    }
    suggestFreeNeighbour(sortedGears, searchWalker, searchWalker.board());
}

void ResolverDataHolder::suggestFreeNeighbour(const GearList& sortedGears, BoardRead& searchWalker,
                                              const Board* board) {
    // Only the neighbours of the gear the walk ends on are tried. A free one is a cell holding a
    // gear outside the group, not an empty cell.
    const auto& group = searchWalker.walk(*sortedGears.front());
    const GearPtr* free = firstNeighbour(
        board, *group.back(), [&group](const Gear* neighbour) { return BoardRead::holds(group, neighbour); });
    if (free != nullptr) {
        onCalculatedHints.raise((*free)->getPosition(), sortedGears.back()->getPosition());
    }
}

void ResolverDataHolder::calculateHints(const GearList& sortedGears, const GearPtr& A, const GearPtr& B) {
    if (!A || !B) {
        return;
    }
    // The last gear of the list other than the pair: the one to bring in.
    const auto other = std::find_if(sortedGears.rbegin(), sortedGears.rend(),
                                    [&A, &B](const GearPtr& gear) { return gear && gear != A && gear != B; });
    if (other == sortedGears.rend()) {
        return;  // nobody to bring in
    }
    int row = 0;
    int column = 0;
    // In a shared row or column the target is the midpoint: (2,1) and (2,3) give (2,2). Otherwise
    // it is the corner in A's row and B's column: (2,1) and (3,2) give (2,2), which touches both.
    if (A->getRow() == B->getRow() || A->getColumn() == B->getColumn()) {
        row = A->getRow() == B->getRow() ? A->getRow() : (A->getRow() + B->getRow()) / 2;
        column = A->getColumn() == B->getColumn() ? A->getColumn() : (A->getColumn() + B->getColumn()) / 2;
    } else {
        row = A->getRow();
        column = B->getColumn();
    }
    onCalculatedHints.raise(cell(row, column), (*other)->getPosition());
}

void ResolverDataHolder::gameCompleted(bool /*isCompleted*/) {
    map = GearMap{};
    onDestroy();
}

void ResolverDataHolder::onDestroy() {
    engine::logLine("destroying resolver data holder resolver ");
    unsubscribe();
}

void ResolverDataHolder::unsubscribe() {
    // The mode may already be marked destroyed; its lists stand until it is freed, and must be left clean.
    auto mode = subscribedTo.lock();
    // Cleared first, so that the destructor, coming after gameCompleted, stops at the check below
    // instead of unsubscribing twice.
    subscribedTo.reset();
    if (!mode) {
        return;
    }
    // These four mirror the subscriptions in init; one left out would leave the mode calling into
    // a freed object.
    mode->unsubscribeForGearRemovalEvent(this, &ResolverDataHolder::removeGear);
    mode->unsubscribeForGearAdditionEvent(this, &ResolverDataHolder::addGear);
    mode->unSubscribeForGameCompletion(this, &ResolverDataHolder::gameCompleted);
    mode->unsubscribeForGearChange(this, &ResolverDataHolder::removeGear, &ResolverDataHolder::addGear);
}
