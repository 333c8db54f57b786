#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace engine {

// A user-interface element: a rectangle of the given size (scene units) centred on its object. Widgets are
// drawn above the scene's sprites, ordered by their canvas; interactive widgets take the pointer before touch
// areas.
class Widget : public Component {
public:
    Vec2 size{1, 1};
    Color color = Color::white();

    // Whether a pointer press at this scene point lands on the widget.
    bool contains(Vec2 point) const {
        const Vec3 centre = object().position();
        const Vec3 scale = object().worldScale();
        const float halfWidth = size.x * scale.x * 0.5f;
        const float halfHeight = size.y * scale.y * 0.5f;
        return point.x >= centre.x - halfWidth && point.x <= centre.x + halfWidth &&
               point.y >= centre.y - halfHeight && point.y <= centre.y + halfHeight;
    }
    // Interactive widgets receive the pointer (and keep it from the gears below).
    virtual bool interactive() const { return false; }
    // Whether a drag that begins on the widget belongs to it; other widgets in a scroll view hand a drag on
    // to the view once the pointer has moved a little.
    virtual bool followsDrags() const { return false; }
    // Keys: whether the focus may rest on it, what Enter or Space does to it, and what Left or Right does
    // (true when the widget took the key, so that the focus stays where it is).
    virtual bool focusable() const { return false; }
    virtual void activate() {}
    virtual bool adjust(int /*steps*/) { return false; }
    virtual void onPointerDown(Vec2 /*point*/) {}
    virtual void onPointerDrag(Vec2 /*point*/) {}
    virtual void onPointerUp(Vec2 /*point*/, bool /*inside*/) {}
};

}  // namespace engine
