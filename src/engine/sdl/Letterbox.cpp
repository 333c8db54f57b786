/*
 * Scales the screen by the smaller window ratio, centres it and converts points both ways,
 * flipping y; a scale of 0 marks a box that shows nothing.
 */
#include "engine/sdl/Letterbox.h"

#include <algorithm>

namespace engine {

Letterbox Letterbox::fit(Vec2 window, Vec2 screen) {
    Letterbox box;
    box.screen_ = screen;
    if (screen.x <= 0 || screen.y <= 0 || window.x <= 0 || window.y <= 0) {
        return box;  // a minimised window: nothing is shown and points map to the screen's corner
    }
    box.scale_ = std::min(window.x / screen.x, window.y / screen.y);
    // Half the leftover goes on each side: window 800x600 and screen 400x200 give scale 2 and
    // origin (0, 100).
    box.origin_ = {(window.x - screen.x * box.scale_) * 0.5f, (window.y - screen.y * box.scale_) * 0.5f};
    return box;
}

Vec2 Letterbox::windowToScreen(Vec2 window) const {
    if (scale_ <= 0) {
        return {};
    }
    const Vec2 local = (window - origin_) * (1.0f / scale_);
    return {local.x, screen_.y - local.y};
}

Vec2 Letterbox::screenToWindow(Vec2 screen) const {
    return Vec2{screen.x, screen_.y - screen.y} * scale_ + origin_;
}

}  // namespace engine
