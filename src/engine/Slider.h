#pragma once

#include <algorithm>
#include <cmath>

#include "engine/Event.h"
#include "engine/Widget.h"

namespace engine {

// A horizontal slider from minValue to maxValue; dragging the pointer across it sets the value.
class Slider : public Widget {
public:
    Event<float> onValueChanged;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;

    float value() const { return value_; }
    void setValue(float value) {
        value = std::clamp(value, minValue, maxValue);
        if (wholeNumbers) {
            value = std::round(value);
        }
        if (value != value_) {
            value_ = value;
            onValueChanged.raise(value_);
        }
    }
    // Sets the value without telling the listeners (for showing a stored setting).
    void setValueSilently(float value) { value_ = std::clamp(value, minValue, maxValue); }

    bool interactive() const override { return true; }
    bool focusable() const override { return interactable; }
    // Enter flips an on/off slider and steps any other one up, round to the start after the end.
    void activate() override {
        if (interactable) {
            setValue(value_ >= maxValue ? minValue : value_ + keyStep());
        }
    }
    bool adjust(int steps) override {
        if (interactable) {
            setValue(value_ + keyStep() * static_cast<float>(steps));
        }
        return true;
    }
    bool followsDrags() const override { return true; }
    void onPointerDown(Vec2 point) override { follow(point); }
    void onPointerDrag(Vec2 point) override { follow(point); }

private:
    float keyStep() const { return wholeNumbers ? 1.0f : (maxValue - minValue) / 10.0f; }
    void follow(Vec2 point) {
        if (!interactable) {
            return;
        }
        const float width = size.x * object().worldScale().x;
        const float left = object().position().x - width * 0.5f;
        const float share = width > 0 ? std::clamp((point.x - left) / width, 0.0f, 1.0f) : 0.0f;
        setValue(minValue + (maxValue - minValue) * share);
    }

    float value_ = 0;
};

}  // namespace engine
