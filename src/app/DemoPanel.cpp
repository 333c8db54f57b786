/*
 * Turns the gears and folds the world's clock into a bar level on each update, and answers a click
 * through whichever of its parts still resolve, so a panel with unset parts goes on working.
 */
#include "app/DemoPanel.h"

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace app {

namespace {
constexpr float kTurnDegreesPerSecond = 40;
constexpr float kBarSeconds = 4;
}  // namespace

void DemoPanel::onButtonClicked() {
    ++clicks_;
    if (auto* label = status.get()) {
        label->text = "Clicked " + std::to_string(clicks_) + (clicks_ == 1 ? " time" : " times");
    }
    if (auto* source = speaker.get()) {
        source->playOnce(clickTone);
    }
    if (auto* effect = burst.get()) {
        effect->play();
    }
    if (auto* animator = title.get()) {
        animator->setTrigger("shake");
    }
}

void DemoPanel::onUpdate() {
    const float step = world().time().deltaTime() * kTurnDegreesPerSecond;
    for (std::size_t i = 0; i < gears.size(); ++i) {
        if (auto* gear = gears[i].get()) {
            // Neighbours turn against each other, as meshed gears do.
            gear->setLocalRotation(gear->localRotation() + (i % 2 == 0 ? step : -step));
        }
    }
    if (auto* image = bar.get()) {
        // The phase runs from 0 to 2 over eight seconds and is folded back above 1: at second 6 it
        // is 1.5, so the bar is half full and emptying.
        const double phase = std::fmod(world().time().time(), 2.0 * kBarSeconds) / kBarSeconds;
        image->fillAmount = static_cast<float>(phase < 1 ? phase : 2 - phase);
    }
}

}  // namespace app
