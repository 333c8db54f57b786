/*
 * Scales each frame's turn by its duration, so frame rate does not change the speed.
 */
#include "ui/rotate.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

void rotate::onUpdate() {
    const float step = kDegreesPerSecond * engine::Engine::current().time().deltaTime();
    object().setLocalRotation(object().localRotation() + step);
}
