/*
 * Adds up frame time while a burst plays and, once its length has passed, stops it and may destroy
 * its object.
 */
#include "engine/ParticleEffect.h"

#include "engine/Motion.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
    ++playCount_;
}

float ParticleEffect::length() const {
    return Motion::isReduced() ? duration * Motion::kShortenedShare : duration;
}

void ParticleEffect::onUpdate() {
    if (!playing_) {
        return;
    }
    elapsed_ += world().time().deltaTime();
    // The length is worked out anew each frame, so switching reduced motion also affects a burst
    // already running.
    if (elapsed_ >= length()) {
        playing_ = false;
        if (destroyWhenDone && !object().isDestroyed()) {
            object().destroy();
        }
    }
}

}  // namespace engine
