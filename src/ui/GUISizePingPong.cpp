#include "ui/GUISizePingPong.h"

#include "engine/Motion.h"

#include "engine/SceneObject.h"

void GUISizePingPong::onStart() {
    uiRect = objectRef();
    currentScale = object().localScale();
    shrinking = true;
    started = true;
    pulsing = startRoutine(pulse());
}

void GUISizePingPong::onEnable() {
    // Hiding the element ends its routine; when it is shown again the pulse carries on where it stopped.
    if (started && !pulsing.running()) {
        pulsing = startRoutine(pulse());
    }
}

engine::Routine GUISizePingPong::pulse() {
    const engine::Vec3 step{kStep, kStep, kStep};
    while (true) {
        if (shrinking) {
            currentScale = currentScale - step;
            if (currentScale.x <= minScale.x) {
                shrinking = false;
            }
        } else {
            currentScale = currentScale + step;
            // The upper turn is full size, whatever the element's scale was at start.
            if (currentScale.x >= 1.0f) {
                shrinking = true;
            }
        }
        // With motion reduced the element keeps its size; the beat goes on, so it pulses again once allowed.
        if (auto* rect = uiRect.get(); rect != nullptr && !engine::Motion::isReduced()) {
            rect->setLocalScale(currentScale);
        }
        co_await engine::wait::seconds(changeDelay);
    }
}
