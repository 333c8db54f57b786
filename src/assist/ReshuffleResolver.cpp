#include "assist/ReshuffleResolver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "assist/ResolverCountdown.h"
#include "assist/ResolverDataHolder.h"
#include "assist/ResolverKeeper.h"
#include "assist/TimeCounterScheduler.h"
#include "board/Gear.h"
#include "board/GearDegreeComparator.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

// Highest degree first. Gears of equal degree go in board order, bottom row first, so that lone gears of one
// row follow each other and the neighbour-to-neighbour comparison of hasOverlap sees them.
bool sortsBefore(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) {
    if (const int byDegree = GearDegreeComparator::Compare(x, y); byDegree != 0) {
        return byDegree < 0;
    }
    if (x->getRow() != y->getRow()) {
        return x->getRow() < y->getRow();
    }
    return x->getColumn() < y->getColumn();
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
    if (!ObjectiveGamePlayMode::canClick) {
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
    for (auto& [key, gears] : holder->getMap()) {
        if (gears.empty()) {
            continue;
        }
        measureDegrees(gears);
        std::sort(gears.begin(), gears.end(), sortsBefore);
        if (gears.front()->getDegree() >= threshold - 1 && gears.size() >= needed) {
            if (holder->getGameplayMode() == gamePlayMode) {
                holder->calculateHints(gears, walker);  // the walker already reads this level's board
            } else {
                holder->calculateHints(gears);
            }
            return false;
        }
        if (gears.size() >= needed) {
            if (auto pair = findOverlap(gears)) {
                holder->calculateHints(gears, *pair->first, *pair->second);
                return false;
            }
        }
    }
    return true;
}

void ReshuffleResolver::recalculateDegree(const GearList& gears) {
    walker.begin();
    const SearchEnd searchEnd{walker};
    measureDegrees(gears);
}

void ReshuffleResolver::measureDegrees(const GearList& gears) {
    // Each group is walked once, from its first gear in the list; the gears it takes in are not walked again.
    // Gears of the board read are kept as cells, the odd others as gears.
    std::uint64_t measuredCells = 0;
    measured.clear();
    for (const auto& gear : gears) {
        if (!gear) {
            continue;
        }
        if (const int cell = walker.cellOf(*gear); cell >= 0) {
            if ((measuredCells >> cell & 1u) != 0) {
                continue;
            }
            const std::uint64_t group = walker.groupCells(cell);
            const int size = std::popcount(group);
            for (std::uint64_t rest = group; rest != 0; rest &= rest - 1) {
                walker.gearAt(std::countr_zero(rest)).setDegree(size);
            }
            measuredCells |= group;
            continue;
        }
        if (BoardRead::holds(measured, gear.get())) {
            continue;
        }
        const auto& group = walker.walk(*gear);
        const int size = static_cast<int>(group.size());
        for (Gear* member : group) {
            member->setDegree(size);
            if (const int cell = walker.cellOf(*member); cell >= 0) {
                measuredCells |= std::uint64_t{1} << cell;
            } else {
                measured.push_back(member);
            }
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
    // The gears still to compare, as places in the list: the list itself is left as it is.
    remaining.clear();
    for (const auto& gear : list) {
        if (gear) {
            remaining.push_back({&gear, walker.cellOf(*gear)});
        }
    }
    while (remaining.size() > 1) {
        const Compared first = remaining.front();
        if (first.cell >= 0) {
            const std::uint64_t group = walker.groupCells(first.cell);
            std::erase_if(remaining, [group](const Compared& gear) {
                return gear.cell >= 0 && (group >> gear.cell & 1u);
            });
        } else {
            const auto& group = walker.walk(**first.gear);
            std::erase_if(remaining, [&group](const Compared& gear) {
                return BoardRead::holds(group, gear.gear->get());
            });
        }
        if (remaining.empty()) {
            break;
        }
        if ((*first.gear)->getDiff(**remaining.front().gear) <= 2) {
            return std::make_pair(first.gear, remaining.front().gear);
        }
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
