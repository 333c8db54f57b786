#pragma once

#include <optional>
#include <vector>

#include "engine/Math.h"

namespace engine {

class Component;
class World;

// A change of where an object's drawing lands, in scene units: scaled about the origin, then moved. Animator
// triggers use it to shake or bounce an object and everything under it.
struct DrawTransform {
    float scale = 1;
    Vec2 offset;

    Vec2 apply(Vec2 point) const { return point * scale + offset; }
    // This transform first, then the outer one.
    DrawTransform then(const DrawTransform& outer) const {
        return {scale * outer.scale, offset * outer.scale + outer.offset};
    }
};

// An axis-aligned rectangle in scene units.
struct SceneRect {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    bool empty() const { return right <= left || top <= bottom; }
    SceneRect intersect(const SceneRect& other) const;
    static SceneRect centred(Vec2 centre, Vec2 size);
};

// One thing to draw in a frame.
struct DrawItem {
    enum class Kind { Sprite, Label, Image, Button, Slider, Toggle, InputField, Particles };

    Kind kind = Kind::Sprite;
    const Component* component = nullptr;  // valid until the world changes
    DrawTransform transform;
    std::optional<SceneRect> clip;  // scroll-view viewports and clip areas around the item
    bool overlay = false;           // a widget on a canvas in front of the scene
    float depth = 0;                // the object's z; further from the camera draws first
    int order = 0;                  // sorting order in the scene, canvas order in the overlay
};

// Everything visible in the world in the order it is drawn: the scene first (larger z first, then sorting
// order, then hierarchy order), then the widgets in front of it by canvas order and hierarchy order.
class DrawList {
public:
    // Particle bursts show over the gears at their depth.
    static constexpr int kParticleOrder = 1000;

    static std::vector<DrawItem> build(const World& world);
};

}  // namespace engine
