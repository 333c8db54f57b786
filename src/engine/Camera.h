#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class World;

// An orthographic camera looking along the scene's z axis. Screen points are in pixels from the bottom-left
// corner of the game's (letterboxed) screen; their z is the distance in front of the camera.
class Camera : public Component {
public:
    float orthographicSize = 5;  // half the visible height, in scene units
    Vec2 screenSize{540, 960};
    Color background = Color::fromBytes(30, 36, 48);
    bool isMain = true;

    // The first camera, in the order they were made, that is main and active; found without walking the
    // scene, as it is asked for several times a frame.
    static Ref<Camera> main(const World& world);

    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 worldToScreen(Vec3 point) const;
    float halfWidth() const { return orthographicSize * screenSize.x / screenSize.y; }

protected:
    void onCreate() override;
    void onDestroy() override;
};

}  // namespace engine
