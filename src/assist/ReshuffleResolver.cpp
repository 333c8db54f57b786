#include "assist/ReshuffleResolver.h"

#include <algorithm>

#include "assist/ResolverCountdown.h"
#include "assist/ResolverDataHolder.h"
#include "assist/ResolverKeeper.h"
#include "assist/TimeCounterScheduler.h"
#include "board/Gear.h"
#include "board/GearDegreeComparator.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

bool holds(const ReshuffleResolver::GearList& gears, const Gear* gear) {
    return std::any_of(gears.begin(), gears.end(), [gear](const auto& entry) { return entry.get() == gear; });
}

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
    auto* mode = gamePlayMode.get();
    if (mode == nullptr || !holder) {
        return false;  // no board to reshuffle
    }
    const int threshold = mode->getThresholdMatchCount();
    const auto needed = static_cast<std::size_t>(std::max(threshold, 0));
    for (auto& [key, gears] : holder->getMap()) {
        if (gears.empty()) {
            continue;
        }
        recalculateDegree(gears);
        std::sort(gears.begin(), gears.end(), sortsBefore);
        if (gears.front()->getDegree() >= threshold - 1 && gears.size() >= needed) {
            holder->calculateHints(gears);
            return false;
        }
        if (gears.size() >= needed) {
            if (auto pair = hasOverlap(gears)) {
                holder->calculateHints(gears, pair->first, pair->second);
                return false;
            }
        }
    }
    return true;
}

void ReshuffleResolver::recalculateDegree(const GearList& gears) {
    GearList work = gears;
    std::erase(work, nullptr);
    while (!work.empty()) {
        GearPtr gear = work.front();
        work.erase(work.begin());
        GearList matched;
        GearList identical;
        gear->traverseOptimised(matched, identical);
        const int size = static_cast<int>(matched.size());
        gear->setDegree(size);
        for (const auto& member : matched) {
            if (member != gear) {
                member->setDegree(size);
                std::erase(work, member);
            }
        }
    }
}

std::optional<std::pair<ReshuffleResolver::GearPtr, ReshuffleResolver::GearPtr>>
ReshuffleResolver::hasOverlap(GearList list) {
    std::erase(list, nullptr);
    while (list.size() > 1) {
        GearPtr first = list.front();
        list = getSubList(list, first);
        if (list.empty()) {
            break;
        }
        if (first->getDiff(*list.front()) <= 2) {
            return std::make_pair(first, list.front());
        }
    }
    return std::nullopt;
}

ReshuffleResolver::GearList ReshuffleResolver::getSubList(const GearList& list, const GearPtr& source) {
    GearList group;
    if (source) {
        source->traverse(group);
    }
    GearList rest;
    for (const auto& gear : list) {
        if (!holds(group, gear.get())) {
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
