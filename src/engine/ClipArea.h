#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Keeps the drawing of its object and everything under it inside a rectangle: size in scene units, centred
// at the object's position moved by offset (scaled with the object). A board's gears entering from above
// stay hidden until they reach its frame.
class ClipArea : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset;
};

}  // namespace engine
