#include "ui/rotate.h"

#include "engine/Motion.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void rotate::onUpdate() {
    // A turn for effect only: still with motion reduced.
    if (engine::Motion::isReduced()) {
        return;
    }
    const float step = kDegreesPerSecond * engine::Engine::current().time().deltaTime();
    object().setLocalRotation(object().localRotation() + step);
}
