#pragma once

#include <cstdint>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// The sprite's pixels resampled to width x height (0xRRGGBBAA, row by row from the top): each target pixel
// averages the source pixels it covers when shrinking and blends the nearest four when growing, weighted by
// alpha so that clear pixels do not darken an edge. The sprite must be a well-formed pixel buffer.
std::vector<std::uint32_t> scaleSprite(const Sprite& sprite, int width, int height);

}  // namespace engine
