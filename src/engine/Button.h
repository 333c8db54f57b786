#pragma once

#include "engine/Event.h"
#include "engine/Widget.h"

namespace engine {

// A clickable widget: a press and a release inside it make a click, raised only while it is interactable. A
// click while it is not is raised apart, for a screen that says why nothing happened.
class Button : public Widget {
public:
    Event<> onClick;
    Event<> onRefusedClick;
    bool interactable = true;

    // What a player's click does; also the way scripts press a button.
    void click() {
        if (interactable && isActiveAndEnabled()) {
            onClick.raise();
        }
    }
    bool pressed() const { return pressed_; }

    bool interactive() const override { return true; }
    bool focusable() const override { return interactable; }
    void activate() override { click(); }
    void onPointerDown(Vec2) override { pressed_ = true; }
    void onPointerUp(Vec2, bool inside) override {
        const bool wasPressed = pressed_;
        pressed_ = false;
        if (!wasPressed || !inside) {
            return;
        }
        if (interactable) {
            click();
        } else if (isActiveAndEnabled()) {
            onRefusedClick.raise();
        }
    }

private:
    bool pressed_ = false;
};

}  // namespace engine
