#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class SceneObject;
}

// Makes an interface element breathe: its scale shrinks step by step down to minScale, grows back up to full
// size and turns again, for as long as it is shown.
class GUISizePingPong : public engine::Component {
public:
    static constexpr float kStep = 0.01f;

    engine::Vec3 minScale{0.5f, 0.5f, 0.5f};
    float changeDelay = 0.03f;

protected:
    void onStart() override;
    void onEnable() override;

private:
    engine::Routine pulse();

    engine::Ref<engine::SceneObject> uiRect;
    engine::Vec3 currentScale;
    bool shrinking = true;
    bool started = false;
    engine::RoutineHandle pulsing;
};
