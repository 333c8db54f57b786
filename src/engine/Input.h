#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// BackTab is Tab with Shift held; FullScreen is F11 or Alt+Enter.
enum class Key { Escape, Back, Enter, Space, Backspace, Left, Right, Up, Down, Tab, BackTab, FullScreen };

// One pointer happening: a press, a move or a release at a screen point (pixels from the bottom-left).
// Scripted events also carry the scene point they were written with.
struct PointerEvent {
    enum class Type { Press, Move, Release };
    Type type = Type::Press;
    Vec2 screen;
    std::optional<Vec2> scene;
};

// A turn of the mouse wheel at a screen point; positive clicks turn it away from the player (scroll up).
// Scripted turns also carry the scene point they were written with.
struct WheelEvent {
    Vec2 screen;
    float clicks = 0;
    std::optional<Vec2> scene;
};

// The input of the frame in progress, as the game reads it, and the queue that backends and scripts fill.
class Input {
public:
    // Filled by backends and scripts before the frame's input phase.
    void queuePointer(PointerEvent event) { queuedPointer_.push_back(event); }
    void queueKey(Key key) { queuedKeys_.push_back(key); }
    void queueText(const std::string& text) { typedText_ += text; }
    void queueWheel(WheelEvent event) { queuedWheel_.push_back(event); }

    // Read by game code during the frame.
    bool pointerDown() const { return pointerDown_; }
    Vec2 pointerScreen() const { return pointerScreen_; }
    bool keyPressed(Key key) const { return keysThisFrame_.count(key) > 0; }
    // The key was pressed this frame and no screen has taken it yet; taking it keeps it from every screen
    // that reads it later in the frame, so that one press answers one screen.
    bool takeKey(Key key) { return keysThisFrame_.erase(key) > 0; }
    const std::string& typedText() const { return typedTextThisFrame_; }

    // Used by the engine's input phase.
    std::vector<PointerEvent> takePointerEvents() {
        auto events = std::move(queuedPointer_);
        queuedPointer_.clear();
        return events;
    }
    std::vector<WheelEvent> takeWheelEvents() {
        auto events = std::move(queuedWheel_);
        queuedWheel_.clear();
        return events;
    }
    std::vector<Key> beginFrameKeys() {
        keysThisFrame_.clear();
        keysThisFrame_.insert(queuedKeys_.begin(), queuedKeys_.end());
        typedTextThisFrame_ = std::move(typedText_);
        typedText_.clear();
        auto keys = std::move(queuedKeys_);
        queuedKeys_.clear();
        return keys;
    }
    void setPointer(bool down, Vec2 screen) {
        pointerDown_ = down;
        pointerScreen_ = screen;
    }

private:
    std::vector<PointerEvent> queuedPointer_;
    std::vector<Key> queuedKeys_;
    std::vector<WheelEvent> queuedWheel_;
    std::set<Key> keysThisFrame_;
    std::string typedText_;
    std::string typedTextThisFrame_;
    bool pointerDown_ = false;
    Vec2 pointerScreen_;
};

}  // namespace engine
