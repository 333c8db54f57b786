#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// An image made by the game (drawn in code), known by name. Pixels are RGBA, 8 bits a channel, row by row
// from the top; pixelsPerUnit says how large it stands in the scene.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBBAA
    float pixelsPerUnit = 100;

    Vec2 sizeInUnits() const {
        return {static_cast<float>(width) / pixelsPerUnit, static_cast<float>(height) / pixelsPerUnit};
    }
};

// A sound made by the game: mono samples from -1 to 1.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<float> samples;

    float lengthSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

}  // namespace engine
