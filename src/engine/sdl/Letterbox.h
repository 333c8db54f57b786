#pragma once

#include "engine/Math.h"

namespace engine {

// Where the game's fixed-size screen sits inside a window of any size: scaled to fit, centred, with bars on
// the two sides that are too long. Converts between window points (from the top-left) and the engine's
// screen pixels (from the bottom-left).
class Letterbox {
public:
    static Letterbox fit(Vec2 window, Vec2 screen);

    Vec2 windowToScreen(Vec2 window) const;
    Vec2 screenToWindow(Vec2 screen) const;

    // The screen's rectangle in the window: top-left corner and size.
    Vec2 origin() const { return origin_; }
    Vec2 size() const { return {screen_.x * scale_, screen_.y * scale_}; }
    float scale() const { return scale_; }

private:
    Vec2 screen_;
    Vec2 origin_;
    float scale_ = 0;
};

}  // namespace engine
