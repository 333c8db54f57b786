#pragma once

#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace app {

// Keeps the player's choices of motion, window and volumes in effect for the whole run: puts the stored
// ones into effect at the start, and turns full screen on and off on F11 or Alt+Enter, keeping the choice.
class PlayerChoicesKeeper : public engine::Component {
public:
    // Puts the stored choices into effect and adds the keeper, which survives scene loads.
    static void startOn(engine::Engine& engine);

protected:
    void onUpdate() override;
};

}  // namespace app
