#pragma once

namespace engine {
class Engine;
}

namespace app {

// The tile-swap demo: the scenes "Menu" and "TileBoard", the tile template "DemoTile", its art and its three
// sounds. Nothing of the gear game loads these scenes.
inline constexpr int kMenuSceneIndex = 90;
inline constexpr int kTileBoardSceneIndex = 91;
inline constexpr const char* kTileBoardScene = "TileBoard";

void registerTileDemoScenes(engine::Engine& engine);

// Starts on the tile board (its scene changer comes with it).
void openTileDemo(engine::Engine& engine);

}  // namespace app
