#pragma once

#include "engine/Ref.h"

namespace engine {
class World;
}
class UIHandler;

namespace app {

// The HUD of a level that is being played: a level is up, it has not ended (no result screen), and no help
// page or pause screen stands over it. Empty anywhere else. What the back key and going away both pause.
engine::Ref<UIHandler> levelInPlay(const engine::World& world);

}  // namespace app
