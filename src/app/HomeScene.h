#pragma once

namespace engine {
class Engine;
}

namespace app {

// The home scene, build index 0 and name "Home": the services that the whole run shares (progress store,
// lives, seconds clock, adverts), the achievements manager and the home screen with the level map.
inline constexpr int kHomeSceneIndex = 0;
inline constexpr const char* kHomeScene = "Home";

void registerHomeScene(engine::Engine& engine);

}  // namespace app
