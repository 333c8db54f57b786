#pragma once

namespace engine {
class Engine;
}

namespace app {

// Whether a level number has a board to preview: 1 to 30.
bool isPreviewLevel(int levelNumber);

// Registers the scene "BoardPreview": a full board of 64 gears generated for the type of the given level,
// with the gear art and templates, so that the board can be looked at in a window or a screenshot.
void registerBoardPreview(engine::Engine& engine, int levelNumber);

}  // namespace app
