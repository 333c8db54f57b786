#include "assist/TimeCounterScheduler.h"

#include "engine/Engine.h"
#include "engine/Time.h"

void TimeCounterScheduler::startCounter() {
    currentTime = 0;
    runningCounter = startRoutine(counter());
}

void TimeCounterScheduler::stopCounter() {
    currentTime = 0;
    if (runningCounter.valid()) {
        stopRoutine(runningCounter);
    }
}

engine::Routine TimeCounterScheduler::counter() {
    // The first step runs inside startCounter and the next at the end of the same frame, so the starting
    // frame's duration counts twice; the comparison comes before each addition.
    while (currentTime < thresholdTime) {
        currentTime += engine::Engine::current().time().deltaTime();
        co_await engine::wait::endOfFrame();
    }
    // A copy: the handler may set a new handler or restart this countdown.
    if (Trigger handler = trigger) {
        handler();
    }
    currentTime = 0;
    co_await engine::wait::endOfFrame();
}
