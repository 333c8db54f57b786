#pragma once

#include "engine/Component.h"

namespace engine {
class Engine;
}

namespace app {

// A player who leaves the game (another window, another tab, the phone's home screen) comes back to the
// level paused: the pause screen opens as the game goes to the background, over a level in play (not over
// a result screen, a help page or a pause screen already up), and the player resumes from it.
class PauseWhenAway : public engine::Component {
public:
    // On an object of its own that survives scene loads; one per engine.
    static PauseWhenAway& addTo(engine::Engine& engine);

protected:
    void onAppPause(bool paused) override;
};

}  // namespace app
