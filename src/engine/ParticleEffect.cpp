/*
 * Times a burst by adding up frame times until its duration is reached, then optionally destroys
 * the owning object.
 */
#include "engine/ParticleEffect.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

// Calling this during a burst restarts it and counts again.
void ParticleEffect::play() {
    playing_ = true;
    elapsed_ = 0;
    ++playCount_;
}

void ParticleEffect::onUpdate() {
    if (!playing_) {
        return;
    }
    elapsed_ += world().time().deltaTime();
    if (elapsed_ >= duration) {
        playing_ = false;
        if (destroyWhenDone && !object().isDestroyed()) {
            object().destroy();
        }
    }
}

}  // namespace engine
