#pragma once

#include "engine/Component.h"

// Hides its scene object one second after each time it is shown: for short flashes such as a speech bubble.
class DeactivateInTime : public engine::Component {
public:
    void Deactivate();

protected:
    void onCreate() override;
    void onEnable() override;
};
