/*
 * Turns the latest suggestion into a highlighted hint once a countdown runs out. The holder passes
 * two cells to receiveHints, which keeps their coordinates and not the gears; when the countdown
 * completes, calculateHint looks up the gears standing there and hands them to the mode. The
 * mode's match-completion event runs reset, which drops the suggestion and starts the delay again.
 * Its game-completion event takes the listeners and the countdown down, as the destructor does.
 */
#include "assist/HintResolver.h"

#include "assist/ResolverCountdown.h"
#include "assist/ResolverDataHolder.h"
#include "assist/ResolverKeeper.h"
#include "assist/TimeCounterScheduler.h"
#include "board/BoardController.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

namespace {

int whole(float coordinate) {
    // Drops the fraction, toward zero: 2.9 becomes 2.
    return static_cast<int>(coordinate);
}

}  // namespace

HintResolver::HintResolver(std::shared_ptr<ResolverDataHolder> dataHolder,
                           engine::Ref<ObjectiveGamePlayMode> mode, float thresholdTime)
    : holder(std::move(dataHolder)), gamePlayMode(std::move(mode)), hintThresholdTime(thresholdTime) {
    init();
}

HintResolver::~HintResolver() {
    tearDown();
}

std::shared_ptr<HintResolver> HintResolver::create(std::shared_ptr<ResolverDataHolder> dataHolder,
                                                   engine::Ref<ObjectiveGamePlayMode> mode,
                                                   float thresholdTime) {
    auto resolver = std::make_shared<HintResolver>(std::move(dataHolder), std::move(mode), thresholdTime);
    // Without a countdown there is no scene object to keep the resolver, and it lives only as long
    // as someone holds the returned pointer.
    if (auto* scheduler = resolver->counterScheduler.get()) {
        scheduler->object().addComponent<ResolverKeeper>(resolver);
    }
    return resolver;
}

void HintResolver::init() {
    // Makes init repeatable: the old listeners go before new ones are added, and the old countdown
    // before its replacement is made.
    unsubscribe();
    if (holder) {
        holder->subscribeHints(this, &HintResolver::receiveHints);
        subscribedToHolder = true;
    }
    if (auto mode = gamePlayMode.lock()) {
        mode->subscribeForMatchCompletionEvent(this, &HintResolver::reset);
        mode->subscribeForGameCompletion(this, &HintResolver::gameCompleted);
        subscribedTo = mode;
    }
    destroyResolverCountdown(counterScheduler);
    counterScheduler = createResolverCountdown(gamePlayMode, "HintResolverCountdown");
    if (auto* scheduler = counterScheduler.get()) {
        scheduler->setThresholdTime(hintThresholdTime);
        // The handler captures a bare this, so the countdown must not outlive the resolver; the
        // destructor takes it down through tearDown.
        scheduler->setOnCompletionHandler([this] { calculateHint(); });
    }
}

void HintResolver::startResolving() {
    if (auto* scheduler = counterScheduler.get()) {
        scheduler->startCounter();
    }
}

void HintResolver::stopResolving() {
    if (auto* scheduler = counterScheduler.get()) {
        scheduler->stopCounter();
    }
}

void HintResolver::reset() {
    hintFound = false;
    stopResolving();
    startResolving();
}

// Also forgets the suggestion, where stopResolving keeps it.
void HintResolver::stopCounting() {
    stopResolving();
    hintFound = false;
}

void HintResolver::receiveHints(engine::Vec2 gearA, engine::Vec2 gearB) {
    gearACoordinates = gearA;
    gearBCoordinates = gearB;
    hintFound = true;
}

// No value means no suggestion; an empty list means that both suggested cells are now empty or
// that there is no board controller. calculateHint shows nothing in either case.
std::optional<HintResolver::GearList> HintResolver::getHintGears() const {
    if (!hintFound) {
        return std::nullopt;
    }
    GearList gears;
    auto* mode = gamePlayMode.get();
    auto* controller = mode != nullptr ? mode->boardController.get() : nullptr;
    if (controller == nullptr) {
        return gears;
    }
    for (engine::Vec2 cell : {gearACoordinates, gearBCoordinates}) {
        if (auto gear = controller->GetGear(whole(cell.x), whole(cell.y))) {
            gears.push_back(std::move(gear));
        }
    }
    return gears;
}

void HintResolver::calculateHint() {
    auto* mode = gamePlayMode.get();
    if (mode == nullptr) {
        // The level went without telling: nothing to show a hint on, and nothing more to count for.
        tearDown();
        return;
    }
    auto gears = getHintGears();
    if (!gears || gears->empty()) {
        engine::logLine("no hints");
        return;
    }
    engine::logLine("showing hints ");
    mode->showHints(std::move(*gears));
}

void HintResolver::gameCompleted(bool /*isCompleted*/) {
    engine::logLine("destroying hint resolver ");
    removeHooks();
    destroyResolverCountdown(counterScheduler);
}

void HintResolver::removeHooks() {
    unsubscribe();
    stopCounting();
    stopResolving();
}

void HintResolver::tearDown() {
    unsubscribe();
    hintFound = false;
    destroyResolverCountdown(counterScheduler);
}

// Can be called repeatedly: the flag and the weak pointer are cleared, so a second call finds
// nothing to undo. The mode comes from subscribedTo, the one init registered with, and is skipped
// when it has already gone.
void HintResolver::unsubscribe() {
    if (subscribedToHolder && holder) {
        holder->unsubscribeHints(this, &HintResolver::receiveHints);
    }
    subscribedToHolder = false;
    auto mode = subscribedTo.lock();
    subscribedTo.reset();
    if (mode) {
        mode->unsubscribeForMatchCompletionEvent(this, &HintResolver::reset);
        mode->unSubscribeForGameCompletion(this, &HintResolver::gameCompleted);
    }
}
