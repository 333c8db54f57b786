/*
 * Finds the active main camera and converts points between screen and world for an orthographic
 * view. Cameras join the world's list on creation and leave it on destruction, and main() searches
 * that list. The two conversions undo each other, so they must change together.
 */
#include "engine/Camera.h"

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace engine {

Ref<Camera> Camera::main(const World& world) {
    for (const auto& weak : world.listed()) {
        // An expired entry locks to null and is passed over like any other component.
        if (auto camera = std::dynamic_pointer_cast<Camera>(weak.lock());
            camera && camera->isMain && camera->isActiveAndEnabled()) {
            return Ref<Camera>(camera);
        }
    }
    return {};
}

void Camera::onCreate() {
    world().list(*this);
}

void Camera::onDestroy() {
    world().unlist(*this);
}

Vec3 Camera::screenToWorld(Vec3 screen) const {
    const Vec3 eye = object().position();
    // On a screen 540 wide, x = 405 gives (0.75 - 0.5) * 2 = 0.5, half of halfWidth() to the right
    // of the eye.
    return {eye.x + (screen.x / screenSize.x - 0.5f) * 2.0f * halfWidth(),
            eye.y + (screen.y / screenSize.y - 0.5f) * 2.0f * orthographicSize, eye.z + screen.z};
}

Vec3 Camera::worldToScreen(Vec3 point) const {
    const Vec3 eye = object().position();
    return {((point.x - eye.x) / (2.0f * halfWidth()) + 0.5f) * screenSize.x,
            ((point.y - eye.y) / (2.0f * orthographicSize) + 0.5f) * screenSize.y, point.z - eye.z};
}

}  // namespace engine
