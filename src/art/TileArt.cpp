#include "art/TileArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

#include "art/ArtSet.h"
#include "art/PixelCanvas.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

namespace {

constexpr int kSize = 64;
constexpr float kPixelsPerUnit = 100;  // 0.64 scene units a tile

struct Look {
    std::uint32_t colour;  // 0xRRGGBB
    int symbol;            // which shape is drawn on the face
};

// Colours that stay apart for colour-blind players too; the symbols tell them apart in any case.
constexpr std::array<Look, kTileSpriteCount> kLooks{{
    {0xE6553A, 0},  // circle
    {0x2F8FDB, 1},  // diamond
    {0xF2C12E, 2},  // triangle
    {0x3DB36B, 3},  // square
    {0x9B5BD6, 4},  // cross
    {0xF0F0F0, 5},  // ring
}};

// Distance-style test of whether (x, y), from -1 to 1, lies on the symbol.
bool onSymbol(int symbol, float x, float y) {
    switch (symbol) {
        case 0:
            return x * x + y * y < 0.22f;
        case 1:
            return std::abs(x) + std::abs(y) < 0.55f;
        case 2:
            return y > -0.4f && y < 0.5f && std::abs(x) < (0.5f - y) * 0.6f;
        case 3:
            return std::abs(x) < 0.38f && std::abs(y) < 0.38f;
        case 4:
            return (std::abs(x) < 0.14f || std::abs(y) < 0.14f) && std::abs(x) < 0.5f && std::abs(y) < 0.5f;
        default: {
            const float r = std::sqrt(x * x + y * y);
            return r > 0.28f && r < 0.48f;
        }
    }
}

std::uint32_t channel(std::uint32_t rgb, int shift, float factor) {
    const float value = static_cast<float>((rgb >> shift) & 0xFF) * factor;
    return static_cast<std::uint32_t>(std::clamp(value, 0.0f, 255.0f));
}

std::uint32_t shaded(std::uint32_t rgb, float factor, std::uint32_t alpha = 0xFF) {
    return (channel(rgb, 16, factor) << 24) | (channel(rgb, 8, factor) << 16) |
           (channel(rgb, 0, factor) << 8) | alpha;
}

std::shared_ptr<engine::Sprite> drawTile(int index, const Look& look) {
    auto sprite = blankSprite(tileSpriteName(index), kSize, kSize, kPixelsPerUnit);
    fillPixels(*sprite, [&look](int px, int py) {
        const float x = (static_cast<float>(px) + 0.5f) / kSize * 2.0f - 1.0f;
        const float y = 1.0f - (static_cast<float>(py) + 0.5f) / kSize * 2.0f;
        // A rounded square with a thin margin, lit from the top.
        const float cornerX = std::max(std::abs(x) - 0.7f, 0.0f);
        const float cornerY = std::max(std::abs(y) - 0.7f, 0.0f);
        const bool inside =
            cornerX * cornerX + cornerY * cornerY < 0.2f * 0.2f && std::abs(x) < 0.92f && std::abs(y) < 0.92f;
        if (!inside) {
            return std::uint32_t{0};
        }
        return onSymbol(look.symbol, x, y) ? shaded(0xFFFFFF, look.colour == 0xF0F0F0 ? 0.35f : 1.0f)
                                           : shaded(look.colour, 0.8f + 0.2f * y);
    });
    return sprite;
}

}  // namespace

std::string tileSpriteName(int index) {
    return "DemoTiles/" + std::to_string(index);
}

namespace {

ArtSet drawTileArt() {
    ArtSet art;
    for (int i = 0; i < kTileSpriteCount; ++i) {
        art.addSprite(drawTile(i + 1, kLooks[static_cast<std::size_t>(i)]));
    }
    return art;
}

}  // namespace

void registerTileArt(engine::Resources& resources) {
    static const ArtSet art = ArtSet::cached("DemoTiles", drawTileArt);
    art.addTo(resources);
}

}  // namespace app
