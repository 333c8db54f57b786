#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Sprite.h"

namespace engine {

// Draws a sprite at its object's position, scale and rotation; a higher sorting order draws on top.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    int sortingOrder = 0;

    // The renderer draws only while enabled; visibility is the component's enabled flag.
    bool visible() const { return isActiveAndEnabled() && sprite != nullptr; }
};

}  // namespace engine
