#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {

// A rectangle (scene units, centred on its object and scaled with it) that takes touches: its object's
// components get onTouchDown, onTouchHeld every later frame while held, and onTouchUp.
class TouchArea : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;
    // Whether the key focus may rest on it (gears and tiles, not the areas that only catch touches).
    bool focusable = false;

    bool contains(Vec2 point) const {
        const Vec3 centre = object().position();
        const Vec3 scale = object().worldScale();
        const float halfWidth = size.x * scale.x * 0.5f;
        const float halfHeight = size.y * scale.y * 0.5f;
        const float cx = centre.x + offset.x * scale.x;
        const float cy = centre.y + offset.y * scale.y;
        return point.x >= cx - halfWidth && point.x <= cx + halfWidth && point.y >= cy - halfHeight &&
               point.y <= cy + halfHeight;
    }
};

}  // namespace engine
