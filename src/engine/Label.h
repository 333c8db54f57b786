#pragma once

#include <string>

#include "engine/Widget.h"

namespace engine {

// A line (or lines) of text. fontSize is the height of a line in scene units.
class Label : public Widget {
public:
    enum class Alignment { Left, Center, Right };

    std::string text;
    float fontSize = 0.3f;
    Alignment alignment = Alignment::Center;
    bool bold = false;
    int sortingOrder = 10;  // within the scene, when not on a canvas
};

}  // namespace engine
