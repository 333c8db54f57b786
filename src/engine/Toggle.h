#pragma once

#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Widget.h"

namespace engine {

class Toggle;

// Toggles of one group exclude each other: switching one on switches the others off.
struct ToggleGroup {
    std::vector<Ref<Toggle>> members;
};

// An on/off switch; a click flips it (in a group, a click only switches it on).
class Toggle : public Widget {
public:
    Event<bool> onValueChanged;
    bool interactable = true;
    std::shared_ptr<ToggleGroup> group;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) {
        if (on == isOn_) {
            return;
        }
        isOn_ = on;
        if (on && group) {
            for (auto& member : group->members) {
                if (auto* other = member.get(); other != nullptr && other != this) {
                    other->setIsOn(false);
                }
            }
        }
        onValueChanged.raise(isOn_);
    }
    void setIsOnSilently(bool on) { isOn_ = on; }
    void click() {
        if (interactable && isActiveAndEnabled()) {
            setIsOn(group ? true : !isOn_);
        }
    }

    bool interactive() const override { return true; }
    bool focusable() const override { return interactable; }
    void activate() override { click(); }
    void onPointerUp(Vec2, bool inside) override {
        if (inside) {
            click();
        }
    }

private:
    bool isOn_ = false;
};

}  // namespace engine
