#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

// A one-shot countdown of game time: once the threshold has passed after startCounter, the completion handler
// is called once. Its owner puts it on a scene object of its own and destroys that object when done.
class TimeCounterScheduler : public engine::Component {
public:
    using Trigger = std::function<void()>;

    void setThresholdTime(float seconds) { thresholdTime = seconds; }
    void setOnCompletionHandler(Trigger handler) { trigger = std::move(handler); }
    // Counts from 0 in a new routine. One already running goes on too, so restarts call stopCounter first.
    void startCounter();
    // Counts back to 0 and stops the routine of the last start; the handle is kept.
    void stopCounter();

    float thresholdTime = 0;
    float currentTime = 0;
    engine::RoutineHandle runningCounter;
    Trigger trigger;

private:
    engine::Routine counter();
};
