#pragma once

namespace engine {
class Engine;
}

namespace app {

// A placeholder scene until the game's own scenes exist: a few sprites, a label and a button.
void registerDemoScene(engine::Engine& engine);

}  // namespace app
