#pragma once

#include <filesystem>

#include "engine/Math.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

// Writes what the renderer's current target shows (the game's screen) as a PNG file. Failures, including a
// screenshot asked for before any frame was drawn, are written to the engine log and answer false.
bool writeScreenshot(SDL_Renderer* renderer, bool frameDrawn, Vec2 screenSize,
                     const std::filesystem::path& file);

}  // namespace engine
