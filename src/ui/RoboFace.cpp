/*
 * Sets the face's sprite on every update from the name of the animator's current trigger.
 */
#include "ui/RoboFace.h"

#include <string>

#include "engine/SceneObject.h"

void RoboFace::onStart() {
    animator = object().getComponent<engine::Animator>();
}

void RoboFace::onUpdate() {
    auto* image = face.get();
    if (image == nullptr) {
        return;
    }
    const auto* playing = animator.get();
    // Without an animator the name stays empty, matches no expression and leaves the calm face.
    const std::string trigger = playing != nullptr ? playing->currentTrigger() : std::string();
    if (trigger == "happy") {
        image->sprite = happy;
    } else if (trigger == "sad") {
        image->sprite = sad;
    } else if (trigger == "excited") {
        image->sprite = excited;
    } else {
        image->sprite = calm;
    }
}
