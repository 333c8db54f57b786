#pragma once

#include <string>

namespace engine {
class Resources;
}

namespace app {

// The tile-swap demo's art, drawn in code: six tile sprites "DemoTiles/1" to "DemoTiles/6", each with its own
// colour and symbol, 0.64 scene units square.
void registerTileArt(engine::Resources& resources);

inline constexpr int kTileSpriteCount = 6;
std::string tileSpriteName(int index);  // index 1 to 6

}  // namespace app
