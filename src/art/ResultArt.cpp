#include "art/ResultArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "art/ArtSet.h"
#include "art/PixelCanvas.h"
#include "art/ToneSynth.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

constexpr Rgba kClear{};
constexpr Rgba kBrass{0.80f, 0.64f, 0.29f, 1};
constexpr Rgba kBrassDark{0.52f, 0.39f, 0.15f, 1};
constexpr Rgba kSlate{0.10f, 0.13f, 0.19f, 1};
constexpr Rgba kGold{1.00f, 0.82f, 0.22f, 1};
constexpr Rgba kGoldDark{0.78f, 0.50f, 0.08f, 1};
constexpr Rgba kRed{0.86f, 0.22f, 0.26f, 1};
constexpr Rgba kRedDark{0.55f, 0.10f, 0.14f, 1};
constexpr Rgba kTeal{0.20f, 0.78f, 0.80f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

// Draws a sprite from a function of the point in scene units from its centre (y up), four samples a pixel,
// at the size it is shown.
std::shared_ptr<engine::Sprite> paint(const std::string& name, float widthUnits, float heightUnits,
                                      const std::function<Rgba(float, float)>& shader) {
    constexpr float kPixelsPerUnit = 100;
    auto sprite =
        blankSprite(name, std::max(1, static_cast<int>(std::lround(widthUnits * kPixelsPerUnit))),
                    std::max(1, static_cast<int>(std::lround(heightUnits * kPixelsPerUnit))), kPixelsPerUnit);
    shadePixels(
        *sprite, Sampling::FourPoints,
        [=](float px, float py) {
            return Point{px / kPixelsPerUnit - widthUnits / 2, heightUnits / 2 - py / kPixelsPerUnit};
        },
        shader);
    return sprite;
}

// Whether the point lies inside a five-pointed star of that outer radius, pointing up.
bool insideStar(float x, float y, float radius) {
    constexpr float kSector = 2 * kPi / 5;
    float a = std::fmod(std::atan2(y, x) - kPi / 2, kSector);
    if (a < 0) {
        a += kSector;
    }
    a = std::min(a, kSector - a);  // angle from the nearest point
    const float rho = std::hypot(x, y);
    const float px = rho * std::cos(a);
    const float py = rho * std::sin(a);
    // The edge from the point (radius, 0) to the inner corner next to it; inside lies on the centre's side.
    const float inner = radius * 0.45f;
    const float qx = inner * std::cos(kSector / 2) - radius;
    const float qy = inner * std::sin(kSector / 2);
    const float side = qx * py - qy * (px - radius);
    const float centreSide = qx * 0 - qy * (0 - radius);
    return side * centreSide > 0;
}

// The panel is large and flat: one sample a pixel, with a pixel's worth of soft edge outside.
std::shared_ptr<engine::Sprite> panel() {
    constexpr float kWidth = 4.8f;
    constexpr float kHeight = 7.0f;
    constexpr float kPixelsPerUnit = 100;
    auto sprite = blankSprite("Result/Panel", static_cast<int>(std::lround(kWidth * kPixelsPerUnit)),
                              static_cast<int>(std::lround(kHeight * kPixelsPerUnit)), kPixelsPerUnit);
    constexpr Rgba kGlowTop{0.20f, 0.27f, 0.38f, 1};
    fillPixels(*sprite, [=](int px, int py) {
        const float y = kHeight / 2 - (static_cast<float>(py) + 0.5f) / kPixelsPerUnit;
        // A faint glow from the top, where the title stands.
        const Rgba ground = mix(kSlate, kGlowTop, std::clamp(y / kHeight + 0.5f, 0.0f, 1.0f));
        const float x = (static_cast<float>(px) + 0.5f) / kPixelsPerUnit - kWidth / 2;
        const float d = roundedBox(x, y, 0, 0, kWidth / 2 - 0.01f, kHeight / 2 - 0.01f, 0.25f);
        Rgba colour = d > -0.06f ? kBrass : (d > -0.09f ? kBrassDark : ground);
        colour.a *= std::clamp(0.5f - d * kPixelsPerUnit, 0.0f, 1.0f);
        return pack(colour);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> star() {
    return paint("Result/Star", 1.0f, 1.0f, [](float x, float y) {
        if (!insideStar(x, y + 0.03f, 0.48f)) {
            return kClear;
        }
        if (!insideStar(x, y + 0.03f, 0.40f)) {
            return kGoldDark;
        }
        return mix(kGold, kWhite, std::clamp(y * 0.8f, 0.0f, 0.5f));
    });
}

std::shared_ptr<engine::Sprite> brokenHeart() {
    return paint("Result/BrokenHeart", 1.0f, 1.0f, [](float x, float y) {
        // Two lobes over a point, with a jagged crack down the middle.
        const float lobes = std::min(std::hypot(x + 0.19f, y - 0.12f), std::hypot(x - 0.19f, y - 0.12f));
        const bool body = lobes < 0.23f || (y < 0.14f && y > -0.42f && std::fabs(x) < (y + 0.42f) * 0.75f);
        if (!body) {
            return kClear;
        }
        const float crackX = 0.06f * std::sin(y * 18.0f);
        if (std::fabs(x - crackX) < 0.035f) {
            return kClear;
        }
        return lobes < 0.23f && y > 0.22f ? mix(kRed, kWhite, 0.25f) : (lobes < 0.26f ? kRed : kRedDark);
    });
}

std::shared_ptr<engine::Sprite> bar(const std::string& name, Rgba body, Rgba rim) {
    constexpr float kWidth = 3.4f;
    constexpr float kHeight = 0.32f;
    return paint(name, kWidth, kHeight, [=](float x, float y) {
        const float d = roundedBox(x, y, 0, 0, kWidth / 2 - 0.01f, kHeight / 2 - 0.01f, kHeight / 2 - 0.02f);
        if (d > 0) {
            return kClear;
        }
        return d > -0.03f ? rim : mix(body, kWhite, std::clamp(y * 1.5f, 0.0f, 0.3f));
    });
}

// A white icon on a clear ground, for the face of a button.
std::shared_ptr<engine::Sprite> icon(const std::string& name,
                                     const std::function<bool(float, float)>& shape) {
    return paint(name, 0.5f, 0.5f, [=](float x, float y) { return shape(x, y) ? kWhite : kClear; });
}

bool retryShape(float x, float y) {
    // A ring, open at the top right, with its arrow head.
    const float r = std::hypot(x, y);
    const float angle = std::atan2(y, x);
    const bool ring = r > 0.12f && r < 0.19f && !(angle > 0.1f && angle < 1.2f);
    const bool head =
        segment(x, y, 0.08f, 0.18f, 0.22f, 0.05f) < 0.04f || segment(x, y, 0.08f, 0.18f, 0.2f, 0.28f) < 0.04f;
    return ring || head;
}

bool homeShape(float x, float y) {
    const bool roof = y > 0.0f && y < 0.2f && std::fabs(x) < (0.2f - y) * 1.1f;
    const bool walls = y <= 0.02f && y > -0.2f && std::fabs(x) < 0.15f;
    const bool door = y < -0.05f && std::fabs(x) < 0.05f;
    return (roof || walls) && !door;
}

bool nextShape(float x, float y) {
    // Two chevrons pointing right.
    return segment(x, std::fabs(y), -0.16f, 0.17f, 0.0f, 0.0f) < 0.045f ||
           segment(x, std::fabs(y), 0.02f, 0.17f, 0.18f, 0.0f) < 0.045f;
}

bool backShape(float x, float y) {
    return nextShape(-x, y);
}

bool closeShape(float x, float y) {
    return segment(x, y, -0.15f, -0.15f, 0.15f, 0.15f) < 0.045f ||
           segment(x, y, -0.15f, 0.15f, 0.15f, -0.15f) < 0.045f;
}

bool mathShape(float x, float y) {
    // A plus over a minus.
    const bool plus = (std::fabs(x) < 0.035f && std::fabs(y - 0.09f) < 0.12f) ||
                      (std::fabs(y - 0.09f) < 0.035f && std::fabs(x) < 0.12f);
    const bool minus = std::fabs(y + 0.14f) < 0.035f && std::fabs(x) < 0.12f;
    return plus || minus;
}

bool playShape(float x, float y) {
    return x > -0.12f && x < 0.18f && std::fabs(y) < (0.18f - x) * 0.6f;
}

bool helpShape(float x, float y) {
    // A question mark: an arc, a stem and a dot.
    const float r = std::hypot(x, y - 0.08f);
    const float angle = std::atan2(y - 0.08f, x);
    const bool arcPart = r > 0.07f && r < 0.13f && (angle > -0.9f || angle < -2.6f);
    const bool stem = std::fabs(x) < 0.03f && y < -0.02f && y > -0.1f;
    const bool dot = std::hypot(x, y + 0.17f) < 0.035f;
    return arcPart || stem || dot;
}

// A double arrow between two cells: the swap of two gears.
std::shared_ptr<engine::Sprite> swapArrow() {
    return paint("Help/SwapArrow", 0.8f, 0.4f, [](float x, float y) {
        const bool shaft = std::fabs(y) < 0.03f && std::fabs(x) < 0.3f;
        const bool heads = segment(std::fabs(x), std::fabs(y), 0.36f, 0.0f, 0.24f, 0.12f) < 0.035f;
        return shaft || heads ? kTeal : kClear;
    });
}

// A tick and a cross, marking a swap that stands and one that is undone.
std::shared_ptr<engine::Sprite> tick() {
    return paint("Help/Tick", 0.4f, 0.4f, [](float x, float y) {
        const bool mark = segment(x, y, -0.13f, 0.0f, -0.04f, -0.1f) < 0.035f ||
                          segment(x, y, -0.04f, -0.1f, 0.14f, 0.12f) < 0.035f;
        return mark ? Rgba{0.35f, 0.85f, 0.40f, 1} : kClear;
    });
}

std::shared_ptr<engine::Sprite> cross() {
    return paint("Help/Cross", 0.4f, 0.4f, [](float x, float y) {
        const bool mark = segment(x, y, -0.12f, -0.12f, 0.12f, 0.12f) < 0.035f ||
                          segment(x, y, -0.12f, 0.12f, 0.12f, -0.12f) < 0.035f;
        return mark ? kRed : kClear;
    });
}

// A melody of short tones, one after another.
std::shared_ptr<engine::AudioClip> jingle(const std::string& name, const std::vector<float>& notes,
                                          float noteSeconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = ToneSynth::kSampleRate;
    for (float frequency : notes) {
        if (auto tone = ToneSynth::tone(name, frequency, noteSeconds, {}, Waveform::Triangle, 0.4f)) {
            clip->samples.insert(clip->samples.end(), tone->samples.begin(), tone->samples.end());
        }
    }
    return clip;
}

}  // namespace

namespace {

ArtSet drawResultArt() {
    ArtSet art;
    art.addSprite(panel());
    art.addSprite(star());
    art.addSprite(brokenHeart());
    art.addSprite(bar("Result/Bar", Rgba{0.18f, 0.22f, 0.30f, 1}, kBrassDark));
    art.addSprite(bar("Result/BarFill", kTeal, Rgba{0.10f, 0.50f, 0.52f, 1}));
    art.addSprite(icon("Result/IconRetry", retryShape));
    art.addSprite(icon("Result/IconHome", homeShape));
    art.addSprite(icon("Result/IconNext", nextShape));
    art.addSprite(icon("Result/IconBack", backShape));
    art.addSprite(icon("Result/IconClose", closeShape));
    art.addSprite(icon("Result/IconMath", mathShape));
    art.addSprite(icon("Result/IconPlay", playShape));
    art.addSprite(icon("Result/IconHelp", helpShape));
    art.addSprite(swapArrow());
    art.addSprite(tick());
    art.addSprite(cross());
    // A rising arpeggio for a win, a falling one for a loss.
    art.addClip(jingle("Result/Win", {523.25f, 659.25f, 783.99f, 1046.5f}, 0.14f));
    art.addClip(jingle("Result/Lose", {392.0f, 349.23f, 311.13f, 261.63f}, 0.2f));
    return art;
}

}  // namespace

void registerResultArt(engine::Resources& resources) {
    static const ArtSet art = ArtSet::cached("Result", drawResultArt);
    art.addTo(resources);
}

}  // namespace app
