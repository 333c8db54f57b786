#include "engine/sdl/SpriteScaling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

struct Tap {
    int source;
    float weight;
};

// For every target index along one axis, the source indices it draws on and their weights (summing to 1).
std::vector<std::vector<Tap>> taps(int sourceLength, int targetLength) {
    std::vector<std::vector<Tap>> result(static_cast<std::size_t>(targetLength));
    const float ratio = static_cast<float>(sourceLength) / static_cast<float>(targetLength);
    for (int target = 0; target < targetLength; ++target) {
        auto& list = result[static_cast<std::size_t>(target)];
        if (ratio > 1) {
            // Shrinking: the share of each source pixel under the target pixel's footprint.
            const float from = static_cast<float>(target) * ratio;
            const float to = from + ratio;
            for (int source = static_cast<int>(from);
                 source < sourceLength && static_cast<float>(source) < to; ++source) {
                const float covered =
                    std::min(to, static_cast<float>(source + 1)) - std::max(from, static_cast<float>(source));
                if (covered > 0) {
                    list.push_back({source, covered / ratio});
                }
            }
        } else {
            // Growing: between the two nearest source pixels, the edges held.
            const float at = (static_cast<float>(target) + 0.5f) * ratio - 0.5f;
            const int left = static_cast<int>(std::floor(at));
            const float t = at - static_cast<float>(left);
            list.push_back({std::clamp(left, 0, sourceLength - 1), 1 - t});
            list.push_back({std::clamp(left + 1, 0, sourceLength - 1), t});
        }
    }
    return result;
}

using Premultiplied = std::array<float, 4>;  // r, g, b times a; a

Premultiplied unpack(std::uint32_t rgba) {
    const float a = static_cast<float>(rgba & 0xFF) / 255.0f;
    return {static_cast<float>((rgba >> 24) & 0xFF) * a, static_cast<float>((rgba >> 16) & 0xFF) * a,
            static_cast<float>((rgba >> 8) & 0xFF) * a, a};
}

// std::lround for a value in [0, 255], inline: the whole part, and one more from a half up. The difference
// from the whole part is exact in float, so the result is lround's to the last value.
std::uint32_t roundedByte(float value) {
    const auto whole = static_cast<std::uint32_t>(value);
    return whole + (value - static_cast<float>(whole) >= 0.5f ? 1U : 0U);
}

std::uint32_t pack(const Premultiplied& colour) {
    const float a = std::clamp(colour[3], 0.0f, 1.0f);
    if (a <= 0) {
        return 0;
    }
    auto channel = [a](float premultiplied) {
        return roundedByte(std::clamp(premultiplied / a, 0.0f, 255.0f));
    };
    return (channel(colour[0]) << 24) | (channel(colour[1]) << 16) | (channel(colour[2]) << 8) |
           roundedByte(a * 255.0f);
}

}  // namespace

std::vector<std::uint32_t> scaleSprite(const Sprite& sprite, int width, int height) {
    const auto across = taps(sprite.width, width);
    const auto down = taps(sprite.height, height);
    // Rows first: the sprite's rows at the target width, then the columns at the target height.
    std::vector<Premultiplied> rows(static_cast<std::size_t>(width) *
                                    static_cast<std::size_t>(sprite.height));
    for (int y = 0; y < sprite.height; ++y) {
        const std::uint32_t* source = sprite.pixels.data() + static_cast<std::size_t>(y) * sprite.width;
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{};
            for (const Tap& tap : across[static_cast<std::size_t>(x)]) {
                const Premultiplied colour = unpack(source[tap.source]);
                for (int c = 0; c < 4; ++c) {
                    sum[c] += colour[c] * tap.weight;
                }
            }
            rows[static_cast<std::size_t>(y) * width + x] = sum;
        }
    }
    std::vector<std::uint32_t> result(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Premultiplied sum{};
            for (const Tap& tap : down[static_cast<std::size_t>(y)]) {
                const Premultiplied& colour = rows[static_cast<std::size_t>(tap.source) * width + x];
                for (int c = 0; c < 4; ++c) {
                    sum[c] += colour[c] * tap.weight;
                }
            }
            result[static_cast<std::size_t>(y) * width + x] = pack(sum);
        }
    }
    return result;
}

}  // namespace engine
