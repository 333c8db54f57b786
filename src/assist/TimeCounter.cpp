#include "assist/TimeCounter.h"

#include <utility>

#include "engine/SingleInstance.h"

void TimeCounter::subscribe(const void* owner, std::string operation, std::function<void()> increaseTimer) {
    onIncreaseTimer.add(owner, std::move(operation), std::move(increaseTimer));
}

void TimeCounter::unSubscribe(const void* owner, std::string_view operation) {
    onIncreaseTimer.remove(owner, operation);
}

void TimeCounter::onCreate() {
    engine::claimSingleInstance(_instance, *this);
}

void TimeCounter::onStart() {
    startRoutine(Count());
}

engine::Routine TimeCounter::Count() {
    for (;;) {
        co_await engine::wait::seconds(1.0f);
        // A pause holds back at most one tick: the one that fell due while it lasted comes when it ends.
        if (!canCount) {
            co_await engine::wait::until([this] { return canCount; });
        }
        onIncreaseTimer.raise();
    }
}
