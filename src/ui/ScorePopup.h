#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class World;
}

// "+N" where a group of gears was removed: it rises a little, fades and goes, in front of the gears and
// under the HUD.
class ScorePopup : public engine::Component {
public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kRise = 0.7f;  // scene units

    // A popup of the points at a place in the scene; nothing for no points.
    static void show(engine::World& world, engine::Vec3 at, int points);

    engine::Ref<engine::Label> text;
    engine::Ref<engine::Label> shadow;

protected:
    void onStart() override;

private:
    engine::Routine riseAndFade();
};
