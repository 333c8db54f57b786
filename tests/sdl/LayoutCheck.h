#pragma once

#include <string>
#include <vector>

#include "engine/World.h"
#include "engine/sdl/TextMetrics.h"

namespace sdl_tests {

// Every label's text, measured as the renderer draws it, lies inside its own box (and the button it is on)
// and inside the screen, and no two texts overlap unless an opaque surface drawn after the first hides it.
// Texts scrolled wholly out of their viewport do not count. One line for each fault found.
std::vector<std::string> layoutFaults(const engine::World& world, engine::TextMetrics& metrics);

}  // namespace sdl_tests
