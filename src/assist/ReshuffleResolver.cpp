#include "assist/ReshuffleResolver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "assist/ResolverCountdown.h"
#include "assist/ResolverDataHolder.h"
#include "assist/ResolverKeeper.h"
#include "assist/TimeCounterScheduler.h"
#include "board/Gear.h"
#include "board/GearDegreeComparator.h"
#include "boardmodel/BoardModel.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

// Highest degree first. Gears of equal degree go in board order, bottom row first, so that lone gears of one
// row follow each other and the neighbour-to-neighbour comparison of hasOverlap sees them. A function object,
// not a function, so that the sort inlines it.
struct SortsBefore {
    bool operator()(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const {
        if (const int byDegree = GearDegreeComparator::Compare(x, y); byDegree != 0) {
            return byDegree < 0;
        }
        if (x->getRow() != y->getRow()) {
            return x->getRow() < y->getRow();
        }
        return x->getColumn() < y->getColumn();
    }
};

// Rows plus columns between two cells of a board model, as Gear::getDiff counts them between gears.
int cellDistance(int a, int b) {
    // Cells are never negative: unsigned division and remainder are a shift and a mask.
    constexpr auto kWidth = static_cast<unsigned>(BoardModel::kMaxSize);
    const auto x = static_cast<unsigned>(a);
    const auto y = static_cast<unsigned>(b);
    return std::abs(static_cast<int>(x / kWidth) - static_cast<int>(y / kWidth)) +
           std::abs(static_cast<int>(x % kWidth) - static_cast<int>(y % kWidth));
}

// A key's gears when each is a cell of the board read that stands alone (in no group), listed by cell: as on
// most keys of a quiet board. Such gears all have degree 1 and are in the order the sort gives them.
struct LoneGears {
    bool alone = false;
    // The first gear at most two cells from the one before it (0 when none): the overlap findOverlap finds.
    std::size_t closePair = 0;
};

// Reads the gears in one pass, and writes their degree when they are lone gears. Any other list takes the
// search's general steps (proveMove).
LoneGears readLoneGears(const BoardRead& walker, const ReshuffleResolver::GearList& gears) {
    std::uint64_t cells = 0;
    int previous = -1;
    std::size_t closePair = 0;
    for (std::size_t index = 0; index < gears.size(); ++index) {
        const Gear* gear = gears[index].get();
        const int cell = gear != nullptr ? walker.joiningCell(*gear) : -1;
        if (cell <= previous) {
            return {};  // not a cell, or out of order
        }
        if (closePair == 0 && previous >= 0 && cellDistance(previous, cell) <= 2) {
            closePair = index;
        }
        cells |= std::uint64_t{1} << cell;
        previous = cell;
    }
    if ((cells & walker.linkedCells()) != 0) {
        return {};  // some gear stands in a group
    }
    for (const auto& gear : gears) {
        gear->setDegree(1);
    }
    return {true, closePair};
}

// Lets go of the board when a search returns, whichever way.
struct SearchEnd {
    BoardRead& walker;
    ~SearchEnd() { walker.end(); }
};

}  // namespace

ReshuffleResolver::ReshuffleResolver(std::shared_ptr<ResolverDataHolder> dataHolder,
                                     engine::Ref<ObjectiveGamePlayMode> mode, float thresholdTime)
    : holder(std::move(dataHolder)), gamePlayMode(std::move(mode)), reshuffleThresholdTime(thresholdTime) {
    init();
}

ReshuffleResolver::~ReshuffleResolver() {
    tearDown();
}

std::shared_ptr<ReshuffleResolver> ReshuffleResolver::create(std::shared_ptr<ResolverDataHolder> dataHolder,
                                                             engine::Ref<ObjectiveGamePlayMode> mode,
                                                             float thresholdTime) {
    auto resolver =
        std::make_shared<ReshuffleResolver>(std::move(dataHolder), std::move(mode), thresholdTime);
    if (auto* scheduler = resolver->counterScheduler.get()) {
        scheduler->object().addComponent<ResolverKeeper>(resolver);
    }
    return resolver;
}

void ReshuffleResolver::init() {
    unsubscribe();
    if (auto mode = gamePlayMode.lock()) {
        mode->subscribeForMatchCompletionEvent(this, &ReshuffleResolver::reset);
        mode->subscribeForGameCompletion(this, &ReshuffleResolver::gameCompleted);
        subscribedTo = mode;
    }
    destroyResolverCountdown(counterScheduler);
    counterScheduler = createResolverCountdown(gamePlayMode, "ReshuffleResolverCountdown");
    if (auto* scheduler = counterScheduler.get()) {
        scheduler->setThresholdTime(reshuffleThresholdTime);
        scheduler->setOnCompletionHandler([this] { checkForReshuffling(); });
    }
}

void ReshuffleResolver::reset() {
    stopCounting();
    startCounting();
}

void ReshuffleResolver::startCounting() {
    if (auto* scheduler = counterScheduler.get()) {
        scheduler->startCounter();
    }
}

void ReshuffleResolver::stopCounting() {
    if (auto* scheduler = counterScheduler.get()) {
        scheduler->stopCounter();
    }
}

void ReshuffleResolver::checkForReshuffling() {
    auto* mode = gamePlayMode.get();
    if (mode == nullptr) {
        // The level went without telling: no board to search or reshuffle.
        tearDown();
        return;
    }
    if (!mode->canClick) {
        // A move is being resolved (the player was quicker than the delay): its gears are on their way and a
        // reshuffle now would pull cells from under them. Look again once the board may have settled; the
        // move's own completion restarts the delay anyway.
        startCounting();
        return;
    }
    if (needsReshuffling()) {
        mode->processReshuffle();
    }
}

bool ReshuffleResolver::needsReshuffling() {
    auto mode = gamePlayMode.weak().lock();
    if (!mode || mode->isDestroyed() || !holder) {
        return false;  // no board to reshuffle
    }
    const int threshold = mode->getThresholdMatchCount();
    const auto needed = static_cast<std::size_t>(std::max(threshold, 0));
    walker.begin(mode->boardController);
    const SearchEnd searchEnd{walker};
    const bool cellsRead = walker.readsCells();
    auto& map = holder->getMap();
    for (auto entry = map.begin(); entry != map.end(); ++entry) {
        if (map.end() - entry > 2) {
            __builtin_prefetch((entry + 2)->second.data());  // each key's list lies apart on the heap
        }
        auto& gears = entry->second;
        if (gears.empty()) {
            continue;
        }
        if (const LoneGears lone = cellsRead ? readLoneGears(walker, gears) : LoneGears{}; lone.alone) {
            // The steps below, for gears of degree 1 in the sort's order.
            if (gears.size() < needed) {
                continue;
            }
            if (threshold <= 2) {
                suggestFromGroup(gears);
                return false;
            }
            if (lone.closePair != 0) {
                holder->calculateHints(gears, gears[lone.closePair - 1], gears[lone.closePair]);
                return false;
            }
            continue;
        }
        if (proveMove(gears, threshold, needed)) {
            return false;
        }
    }
    return true;
}

bool ReshuffleResolver::proveMove(GearList& gears, int threshold, std::size_t needed) {
    measureDegrees(gears);
    std::sort(gears.begin(), gears.end(), SortsBefore{});
    if (gears.front()->getDegree() >= threshold - 1 && gears.size() >= needed) {
        suggestFromGroup(gears);
        return true;
    }
    if (gears.size() >= needed) {
        if (auto pair = findOverlap(gears)) {
            holder->calculateHints(gears, *pair->first, *pair->second);
            return true;
        }
    }
    return false;
}

void ReshuffleResolver::suggestFromGroup(const GearList& sortedGears) {
    if (holder->getGameplayMode() == gamePlayMode) {
        holder->calculateHints(sortedGears, walker);  // the walker already reads this level's board
    } else {
        holder->calculateHints(sortedGears);
    }
}

void ReshuffleResolver::recalculateDegree(const GearList& gears) {
    walker.begin();
    const SearchEnd searchEnd{walker};
    measureDegrees(gears);
}

void ReshuffleResolver::measureDegrees(const GearList& gears) {
    // Each group is walked once, from its first gear in the list; the gears it takes in are not walked again.
    takenCells = 0;
    takenOffRead.clear();
    for (const auto& gear : gears) {
        if (!gear) {
            continue;
        }
        const int cell = walker.cellOf(*gear);
        if (alreadyTaken(*gear, cell)) {
            continue;
        }
        if (cell >= 0) {
            const auto group = walker.groupCells(cell);
            for (std::uint64_t rest = group.cells; rest != 0; rest &= rest - 1) {
                walker.gearAt(std::countr_zero(rest)).setDegree(group.size);
            }
            takenCells |= group.cells;
            continue;
        }
        const auto& group = walker.walk(*gear);
        for (Gear* member : group) {
            member->setDegree(static_cast<int>(group.size()));
        }
        take(group);
    }
}

bool ReshuffleResolver::alreadyTaken(const Gear& gear, int cell) const {
    return cell >= 0 ? (takenCells >> cell & 1u) != 0 : BoardRead::holds(takenOffRead, &gear);
}

void ReshuffleResolver::take(const BoardRead::Group& group) {
    for (Gear* member : group) {
        if (const int cell = walker.cellOf(*member); cell >= 0) {
            takenCells |= std::uint64_t{1} << cell;
        } else {
            takenOffRead.push_back(member);
        }
    }
}

std::optional<std::pair<ReshuffleResolver::GearPtr, ReshuffleResolver::GearPtr>>
ReshuffleResolver::hasOverlap(GearList list) {
    walker.begin();
    const SearchEnd searchEnd{walker};
    if (auto pair = findOverlap(list)) {
        return std::make_pair(*pair->first, *pair->second);
    }
    return std::nullopt;
}

std::optional<std::pair<const ReshuffleResolver::GearPtr*, const ReshuffleResolver::GearPtr*>>
ReshuffleResolver::findOverlap(const GearList& list) {
    // One pass over the list, which is left as it is: each gear not yet taken in by the group of a gear
    // before it is compared with the one before, then takes in its own group.
    takenCells = 0;
    takenOffRead.clear();
    const GearPtr* previous = nullptr;
    for (const auto& gear : list) {
        if (!gear) {
            continue;
        }
        const int cell = walker.cellOf(*gear);
        if (alreadyTaken(*gear, cell)) {
            continue;
        }
        if (previous != nullptr && (*previous)->getDiff(*gear) <= 2) {
            return std::make_pair(previous, &gear);
        }
        if (cell >= 0) {
            takenCells |= walker.groupCells(cell).cells;
        } else {
            take(walker.walk(*gear));
        }
        previous = &gear;
    }
    return std::nullopt;
}

ReshuffleResolver::GearList ReshuffleResolver::getSubList(const GearList& list, const GearPtr& source) {
    GearList rest;
    if (!source) {
        rest = list;
        return rest;
    }
    walker.begin();
    const SearchEnd searchEnd{walker};
    const auto& group = walker.walk(*source);
    for (const auto& gear : list) {
        if (!BoardRead::holds(group, gear.get())) {
            rest.push_back(gear);
        }
    }
    return rest;
}

void ReshuffleResolver::gameCompleted(bool /*isCompleted*/) {
    unsubscribe();
    stopCounting();
    destroyResolverCountdown(counterScheduler);
}

void ReshuffleResolver::tearDown() {
    unsubscribe();
    destroyResolverCountdown(counterScheduler);
}

void ReshuffleResolver::unsubscribe() {
    auto mode = subscribedTo.lock();
    subscribedTo.reset();
    if (mode) {
        mode->unsubscribeForMatchCompletionEvent(this, &ReshuffleResolver::reset);
        mode->unSubscribeForGameCompletion(this, &ReshuffleResolver::gameCompleted);
    }
}
