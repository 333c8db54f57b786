#pragma once

#include "engine/Component.h"

// Turns its scene object steadily about its own position, 30 degrees a second: for decorative gears.
class rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 30.0f;

protected:
    void onUpdate() override;
};
