#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Widget.h"

namespace engine {

// A one-line text entry. A press focuses it; typed text goes to the focused field; Enter ends the edit.
class InputField : public Widget {
public:
    Event<const std::string&> onEndEdit;
    std::string text;
    std::string placeholder;
    bool interactable = true;

    bool focused() const { return focused_; }
    void setFocused(bool focused) { focused_ = focused && interactable; }
    void type(const std::string& typed) {
        if (focused_) {
            text += typed;
        }
    }
    void backspace() {
        if (focused_ && !text.empty()) {
            text.pop_back();
        }
    }
    void endEdit() {
        focused_ = false;
        onEndEdit.raise(text);
    }

    bool interactive() const override { return true; }
    void onPointerUp(Vec2, bool inside) override { setFocused(inside); }

private:
    bool focused_ = false;
};

}  // namespace engine
