/*
 * Registers the digit change under a name, which a repeating timer then calls every half second.
 */
#include "board/NumberChangeAnimation.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Random.h"

void NumberChangeAnimation::onCreate() {
    defineOperation("play", [this] { play(); });
}

void NumberChangeAnimation::onStart() {
    invokeRepeating("play", 0.5f, 0.5f);
}

void NumberChangeAnimation::play() {
    const int digit = engine::Engine::current().random().range(0, 10);
    // Without a label this turn is skipped, but the timer keeps running.
    if (auto* label = numberText.get()) {
        label->text = std::to_string(digit);
    }
}
