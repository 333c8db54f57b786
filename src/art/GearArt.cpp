#include "art/GearArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "art/ArtSet.h"
#include "art/ColourVision.h"
#include "art/PixelCanvas.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

namespace {

constexpr int kSize = 64;
// A gear sprite stands a little smaller than its 0.6 cell.
constexpr float kPixelsPerUnit = kSize / 0.58f;

Rgba fromHex(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

Rgba shade(Rgba colour, float factor) {
    auto channel = [factor](float value) {
        return factor < 1 ? value * factor : value + (1 - value) * (factor - 1);
    };
    return {channel(colour.r), channel(colour.g), channel(colour.b), colour.a};
}

std::shared_ptr<engine::Sprite> paint(const std::string& name,
                                      const std::function<Rgba(float, float)>& shader, int size = kSize) {
    return paintSquare(name, size, kPixelsPerUnit * static_cast<float>(size) / kSize, Sampling::FourPoints,
                       shader);
}

// Nine colours chosen (tests/art/GearColoursTest) so that every pair stays apart for normal vision and for
// the three kinds of colour blindness, and every one stands out from the board's dark cells; each gear also
// carries its own teeth and face pattern.
constexpr std::array<std::uint32_t, 9> kPalette{
    0xD55C00FF,  // 1 vermillion
    0x7983FFFF,  // 2 periwinkle blue
    0xF0E842FF,  // 3 yellow
    0x009E73FF,  // 4 bluish green
    0x47BCF3FF,  // 5 sky blue
    0xC942B1FF,  // 6 magenta
    0xD8D8D8FF,  // 7 silver
    0xB80044FF,  // 8 crimson
    0xE69F00FF,  // 9 orange
};

// The number's contrast with the hub behind it, kept above the 4.5 that small text needs, with a margin.
constexpr double kHubContrast = 5.0;

colour::Srgb srgb(Rgba colour) {
    return {colour.r, colour.g, colour.b};
}

bool darkNumberOn(Rgba body) {
    return colour::contrastRatio(srgb(body), {0, 0, 0}) > colour::contrastRatio(srgb(body), {1, 1, 1});
}

// The hub, lighter than the body behind a dark number and darker behind a light one, just as far as the
// number needs.
Rgba hubColour(Rgba body) {
    const bool dark = darkNumberOn(body);
    const colour::Srgb number = dark ? colour::Srgb{0, 0, 0} : colour::Srgb{1, 1, 1};
    float factor = dark ? 1.25f : 0.8f;
    Rgba hub = shade(body, factor);
    while (colour::contrastRatio(srgb(hub), number) < kHubContrast && factor > 0.05f && factor < 1.95f) {
        factor += dark ? 0.05f : -0.05f;
        hub = shade(body, factor);
    }
    return hub;
}

constexpr float kRootRadius = 0.78f;
constexpr float kTipRadius = 0.97f;
constexpr float kHubRadius = 0.50f;

// The rim's radius at an angle, for one of three tooth shapes: square, pointed and rounded.
float rimRadius(float angle, int teeth, int shape) {
    const float turns = angle / (2 * std::numbers::pi_v<float>)*static_cast<float>(teeth);
    const float f = turns - std::floor(turns);  // 0..1 across one tooth and one gap
    const float depth = kTipRadius - kRootRadius;
    switch (shape) {
        case 0:
            return f < 0.5f ? kTipRadius : kRootRadius;
        case 1:
            return kRootRadius + depth * std::max(0.0f, 1 - std::fabs(f - 0.35f) * 3.2f);
        default: {
            const float u = (f - 0.3f) / 0.3f;
            return kRootRadius + depth * std::sqrt(std::max(0.0f, 1 - u * u));
        }
    }
}

// The face between hub and rim, one of three patterns: round holes, spokes, a groove.
bool facePattern(float x, float y, float r, float angle, int pattern) {
    switch (pattern) {
        case 0: {
            for (int hole = 0; hole < 6; ++hole) {
                const float a = static_cast<float>(hole) * std::numbers::pi_v<float> / 3 + 0.5f;
                const float hx = 0.64f * std::cos(a);
                const float hy = 0.64f * std::sin(a);
                if ((x - hx) * (x - hx) + (y - hy) * (y - hy) < 0.075f * 0.075f) {
                    return true;
                }
            }
            return false;
        }
        case 1: {
            const float spokes = angle / (2 * std::numbers::pi_v<float>)*5;
            const float f = spokes - std::floor(spokes);
            return r > kHubRadius + 0.02f && r < kRootRadius - 0.06f && (f < 0.08f || f > 0.92f);
        }
        default:
            return std::fabs(r - 0.66f) < 0.03f;
    }
}

// The board's gear of that colour; at another pixel size under another name for a picture shown larger.
std::shared_ptr<engine::Sprite> gearSprite(int index, const std::string& name, int size) {
    const Rgba body = fromHex(kPalette[static_cast<std::size_t>(index - 1)]);
    const bool light = darkNumberOn(body);
    const Rgba edge = shade(body, 0.55f);
    const Rgba hub = hubColour(body);
    const Rgba detail = shade(body, light ? 0.6f : 0.5f);
    const int shape = (index - 1) / 3;
    const int pattern = (index - 1) % 3;
    const int teeth = 8 + index;
    return paint(
        name,
        [=](float x, float y) {
            const float r = std::sqrt(x * x + y * y);
            const float angle = std::atan2(y, x) + std::numbers::pi_v<float>;
            const float rim = rimRadius(angle, teeth, shape);
            if (r > rim) {
                return Rgba{};
            }
            if (r > rim - 0.045f) {
                return edge;
            }
            if (r < kHubRadius) {
                return r > kHubRadius - 0.04f ? edge : hub;
            }
            return facePattern(x, y, r, angle, pattern) ? detail : body;
        },
        size);
}

std::shared_ptr<engine::Sprite> gearSprite(int index) {
    return gearSprite(index, "Gears/" + std::to_string(index), kSize);
}

std::shared_ptr<engine::Sprite> ringOverlay(const std::string& name, Rgba colour, bool rivets, bool cracked) {
    return paint(name, [=](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        if (r < 0.54f || r > 0.82f) {
            return Rgba{};
        }
        // Light edges around a dark plate: a band that no gear colour hides, in colour or in grey.
        if (r < 0.57f || r > 0.79f) {
            return Rgba{0.93f, 0.94f, 0.96f, 1};
        }
        Rgba plate = colour;
        if (rivets) {
            for (int rivet = 0; rivet < 8; ++rivet) {
                const float a = static_cast<float>(rivet) * std::numbers::pi_v<float> / 4;
                const float dx = x - 0.68f * std::cos(a);
                const float dy = y - 0.68f * std::sin(a);
                if (dx * dx + dy * dy < 0.05f * 0.05f) {
                    plate = Rgba{0.93f, 0.94f, 0.96f, 1};
                }
            }
        }
        if (cracked) {
            // Three jagged cracks across the plate.
            for (float base : {0.4f, 2.5f, 4.4f}) {
                const float wiggle = base + 0.12f * std::sin(r * 40);
                float delta = std::fabs(std::remainder(angle - wiggle, 2 * std::numbers::pi_v<float>));
                if (delta < 0.11f) {
                    plate = Rgba{0.93f, 0.94f, 0.96f, 1};
                }
            }
        }
        return plate;
    });
}

std::shared_ptr<engine::Sprite> iceOverlay() {
    return paint("Gears/Frozen", [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        if (r > 0.99f) {
            return Rgba{};
        }
        const float angle = std::atan2(y, x);
        // Six crystal lines over a frosty glaze.
        const float sector = std::fabs(std::remainder(angle, std::numbers::pi_v<float> / 3));
        // White crystal lines edged in deep blue, and a deep blue rim: the ice reads on light gears and in
        // grey.
        if (sector * r < 0.03f && r > 0.15f) {
            return Rgba{1, 1, 1, 0.95f};
        }
        if (sector * r < 0.065f && r > 0.12f) {
            return Rgba{0.08f, 0.2f, 0.42f, 0.95f};
        }
        if (r > 0.91f) {
            return Rgba{0.08f, 0.2f, 0.42f, 0.95f};
        }
        return Rgba{0.78f, 0.92f, 1.0f, 0.55f};
    });
}

std::shared_ptr<engine::Sprite> megaOverlay() {
    return paint("Gears/Mega", [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        // A golden ring with an eight-pointed star around the hub.
        const float star = 0.58f + 0.12f * std::fabs(std::cos(angle * 4));
        // Gold edged in dark brown, so that the star shows on a yellow gear and in grey.
        if (std::fabs(r - star) < 0.04f) {
            return Rgba{1.0f, 0.84f, 0.1f, 1};
        }
        if (std::fabs(r - star) < 0.075f) {
            return Rgba{0.22f, 0.12f, 0.0f, 1};
        }
        if (r > 0.9f && r < 0.99f) {
            return r > 0.945f ? Rgba{1.0f, 0.9f, 0.3f, 0.95f} : Rgba{0.22f, 0.12f, 0.0f, 0.95f};
        }
        return Rgba{};
    });
}

std::shared_ptr<engine::Sprite> badge(const std::string& name, Rgba fill, bool arrows, bool quarters,
                                      bool ticks = false) {
    return paint(name, [=](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        if (r > 0.98f) {
            return Rgba{};
        }
        if (r > 0.85f) {
            return Rgba{1, 1, 1, 1};
        }
        const float angle = std::atan2(y, x);
        if (quarters) {
            // Four colours of the palette, for the gear that changes colour.
            const int quarter = static_cast<int>(std::floor((angle + std::numbers::pi_v<float>) /
                                                            (std::numbers::pi_v<float> / 2))) %
                                4;
            constexpr std::array<int, 4> kPick{0, 1, 2, 3};
            return fromHex(kPalette[static_cast<std::size_t>(kPick[static_cast<std::size_t>(quarter)])]);
        }
        // A clock's ticks around the timer's count.
        if (ticks && r > 0.66f &&
            std::fabs(std::remainder(angle, std::numbers::pi_v<float> / 6)) * r < 0.07f) {
            return Rgba{1, 1, 1, 1};
        }
        if (arrows && std::fabs(r - 0.5f) < 0.1f &&
            std::fabs(std::remainder(angle, std::numbers::pi_v<float>)) > 0.5f) {
            return Rgba{1, 1, 1, 1};
        }
        return fill;
    });
}

// The picked gear's ring: white between two black lines, so that it reads on every gear colour and on the
// board, and is never taken for a colour of its own.
std::shared_ptr<engine::Sprite> selectionRing() {
    return paint("Gears/Selected", [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        if (r > 0.99f || r < 0.74f) {
            return Rgba{};
        }
        if (r > 0.93f || r < 0.80f) {
            return Rgba{0, 0, 0, 1};
        }
        return Rgba{1, 1, 1, 1};
    });
}

std::shared_ptr<engine::Sprite> boardBackground() {
    // Eight cells of 0.6 and a margin, drawn at 40 pixels a cell.
    constexpr int kCell = 40;
    constexpr int kMargin = 12;
    constexpr int kWidth = kCell * 8 + kMargin * 2;
    auto sprite = blankSprite("Board/Background", kWidth, kWidth, static_cast<float>(kCell) / 0.6f);
    fillPixels(*sprite, [](int x, int y) {
        std::uint32_t colour = 0x1C2333FF;
        const int cx = x - kMargin;
        const int cy = y - kMargin;
        if (cx >= 0 && cy >= 0 && cx < kCell * 8 && cy < kCell * 8) {
            colour = ((cx / kCell + cy / kCell) % 2 == 0) ? 0x2A3347FF : 0x323C52FF;
        }
        return colour;
    });
    return sprite;
}

}  // namespace

unsigned gearColour(int index) {
    if (index < 1 || index > 9) {
        return 0;
    }
    return kPalette[static_cast<std::size_t>(index - 1)];
}

bool gearNumberIsDark(int index) {
    return index >= 1 && index <= 9 && darkNumberOn(fromHex(kPalette[static_cast<std::size_t>(index - 1)]));
}

unsigned gearHubColour(int index) {
    if (index < 1 || index > 9) {
        return 0;
    }
    return pack(hubColour(fromHex(kPalette[static_cast<std::size_t>(index - 1)])));
}

namespace {

ArtSet drawGearArt() {
    ArtSet art;
    for (int index = 1; index <= 9; ++index) {
        art.addSprite(gearSprite(index));
    }
    art.addSprite(ringOverlay("Gears/Solid", {0.2f, 0.22f, 0.26f, 1}, true, false));
    art.addSprite(ringOverlay("Gears/SolidCracked", {0.2f, 0.22f, 0.26f, 1}, false, true));
    art.addSprite(iceOverlay());
    art.addSprite(megaOverlay());
    art.addSprite(badge("Gears/TimerBadge", {0.15f, 0.15f, 0.18f, 1}, false, false, true));
    art.addSprite(badge("Gears/NumberChangeBadge", {0.15f, 0.15f, 0.18f, 1}, true, false));
    art.addSprite(badge("Gears/ColorChangeBadge", {0.15f, 0.15f, 0.18f, 1}, false, true));
    art.addSprite(selectionRing());
    art.addSprite(boardBackground());
    // The advert's big gear, drawn at about the size the card shows it rather than scaled up from a cell's.
    art.addSprite(gearSprite(9, "Ads/Gear", 256));
    return art;
}

}  // namespace

void registerGearArt(engine::Resources& resources) {
    static const ArtSet art = ArtSet::cached("Gears", drawGearArt);
    art.addTo(resources);
}

}  // namespace app
