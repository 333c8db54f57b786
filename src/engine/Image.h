#pragma once

#include <memory>

#include "engine/Sprite.h"
#include "engine/Widget.h"

namespace engine {

// A sprite (or a plain colour) filling the widget's rectangle; fillAmount shows only that share of it, from
// the left or from the bottom.
class Image : public Widget {
public:
    enum class FillOrigin { Left, Bottom };

    std::shared_ptr<const Sprite> sprite;
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool blocksPointer = false;
    // A list entry that the key focus may rest on, though a press on it does nothing.
    bool keyFocusable = false;

    bool interactive() const override { return blocksPointer; }
    bool focusable() const override { return keyFocusable; }
};

}  // namespace engine
