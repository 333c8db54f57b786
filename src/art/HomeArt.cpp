#include "art/HomeArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "art/ArtSet.h"
#include "art/PixelCanvas.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

namespace {

// A mix that stays between its two colours.
Rgba blend(Rgba a, Rgba b, float t) {
    return mix(a, b, std::clamp(t, 0.0f, 1.0f));
}

// A sprite of the given pixel size from a function of the point (u and v from 0 to 1, v up).
std::shared_ptr<engine::Sprite> paint(const std::string& name, int width, int height,
                                      const std::function<Rgba(float, float)>& shader) {
    auto sprite = blankSprite(name, width, height, engine::Sprite{}.pixelsPerUnit);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    shadePixels(
        *sprite, Sampling::Centre,
        [w, h](float px, float py) {
            return Point{px / w, 1.0f - py / h};
        },
        shader);
    return sprite;
}

// Edge of a disc with a pixel of soft rim, so round shapes do not look jagged.
float disc(float distance, float radius, float softness) {
    return std::clamp((radius - distance) / softness, 0.0f, 1.0f);
}

constexpr Rgba kDusk{0.10f, 0.13f, 0.22f, 1};
constexpr Rgba kDawn{0.23f, 0.33f, 0.48f, 1};
constexpr Rgba kMeadow{0.28f, 0.52f, 0.30f, 1};
constexpr Rgba kHill{0.20f, 0.40f, 0.25f, 1};
constexpr Rgba kSand{0.84f, 0.74f, 0.52f, 1};
constexpr Rgba kBrass{0.90f, 0.68f, 0.25f, 1};
constexpr Rgba kSteel{0.62f, 0.68f, 0.74f, 1};
constexpr Rgba kInk{0.08f, 0.09f, 0.12f, 1};

std::shared_ptr<engine::Sprite> background() {
    return paint("Home/Background", 54, 96, [](float, float v) { return blend(kDusk, kDawn, v); });
}

// Rolling hills in bands, with a few lakes; the sprite is stretched over the whole map's length.
std::shared_ptr<engine::Sprite> map() {
    return paint("Home/Map", 108, 880, [](float u, float v) {
        const float y = v * 88.0f;
        const float wave = std::sin(u * 7.0f + y * 0.9f) * 0.5f + std::sin(u * 13.0f - y * 0.4f) * 0.25f;
        Rgba colour = blend(kMeadow, kHill, 0.5f + 0.5f * wave);
        const float lake = std::sin(u * 5.0f + 1.3f) * std::sin(y * 0.55f);
        if (lake > 0.82f) {
            colour = blend(colour, Rgba{0.22f, 0.42f, 0.66f, 1}, 0.85f);
        }
        // Darker towards the far end of the map, where the harder levels lie.
        return blend(colour, kDusk, v * 0.35f);
    });
}

std::shared_ptr<engine::Sprite> pathDot() {
    return paint("Home/PathDot", 16, 16, [](float u, float v) {
        const float d = std::hypot(u - 0.5f, v - 0.5f);
        Rgba colour = blend(kSand, Rgba{0.60f, 0.50f, 0.32f, 1}, d * 2.0f);
        colour.a = disc(d, 0.45f, 0.08f);
        return colour;
    });
}

// A gear wheel: teeth around a rim, a hub and a hole.
Rgba gearWheel(float u, float v, Rgba metal, int teeth) {
    const float x = u - 0.5f;
    const float y = v - 0.5f;
    const float d = std::hypot(x, y);
    const float angle = std::atan2(y, x);
    const float tooth = std::cos(angle * static_cast<float>(teeth)) > 0.2f ? 0.47f : 0.40f;
    Rgba colour = blend(metal, kInk, std::clamp((d - 0.25f) * 1.5f, 0.0f, 0.4f));
    colour.a = disc(d, tooth, 0.02f) * (1.0f - disc(d, 0.09f, 0.02f));
    return colour;
}

std::shared_ptr<engine::Sprite> head() {
    return paint("Home/Head", 64, 64, [](float u, float v) {
        Rgba colour = gearWheel(u, v, kBrass, 8);
        // Two eyes, so the marker reads as the player.
        const float eye = std::max(disc(std::hypot(u - 0.38f, v - 0.58f), 0.07f, 0.02f),
                                   disc(std::hypot(u - 0.62f, v - 0.58f), 0.07f, 0.02f));
        if (eye > 0 && colour.a > 0) {
            colour = blend(colour, kInk, eye);
        }
        return colour;
    });
}

// A padlock: a steel shackle over a brass body with a keyhole, for the levels not open yet.
std::shared_ptr<engine::Sprite> lock() {
    return paint("Home/Lock", 48, 48, [](float u, float v) {
        const float x = u - 0.5f;
        // The shackle: a ring's upper half, standing on the body.
        const float ring = std::hypot(x, v - 0.58f);
        const float shackle = v > 0.55f ? disc(std::abs(ring - 0.2f), 0.055f, 0.03f) : 0.0f;
        const float legs = v > 0.45f && v <= 0.58f ? disc(std::abs(std::abs(x) - 0.2f), 0.055f, 0.03f) : 0.0f;
        // The body: a rounded box from v 0.1 to 0.5.
        const float bodyX = std::max(std::abs(x) - 0.26f, 0.0f);
        const float bodyY = std::max(std::abs(v - 0.3f) - 0.17f, 0.0f);
        const float body = disc(std::hypot(bodyX, bodyY), 0.05f, 0.03f);
        const float hole = std::max(disc(std::hypot(x, v - 0.33f), 0.06f, 0.02f),
                                    std::abs(x) < 0.025f && v > 0.18f && v < 0.33f ? 1.0f : 0.0f);
        Rgba colour = kSteel;
        float alpha = std::max(shackle, legs);
        if (body > 0) {
            colour = blend(kSteel, blend(kBrass, kInk, hole), body);
            alpha = std::max(alpha, body);
        }
        colour.a = alpha;
        return colour;
    });
}

std::shared_ptr<engine::Sprite> emblem() {
    return paint("Home/Emblem", 128, 128, [](float u, float v) { return gearWheel(u, v, kSteel, 12); });
}

// A raised, rounded button face in greys, tinted to the button's colour where it is shown: a light top edge,
// a soft shade towards the bottom and a darker rim.
std::shared_ptr<engine::Sprite> buttonFace(const std::string& name, int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float radius = std::min(w, h) * 0.3f;
    return paint(name, width, height, [w, h, radius](float u, float v) {
        const float x = u * w;
        const float y = v * h;
        // Distance outside the rectangle shrunk by the radius: a rounded rectangle's edge.
        const float dx = std::max({radius - x, x - (w - radius), 0.0f});
        const float dy = std::max({radius - y, y - (h - radius), 0.0f});
        const float outside = std::hypot(dx, dy);
        const float alpha = std::clamp(radius - outside + 0.5f, 0.0f, 1.0f);
        const float edge = std::min({x, w - x, y, h - y, radius - outside + std::min(x, w - x)});
        Rgba colour = blend(Rgba{0.78f, 0.78f, 0.78f, 1}, Rgba{1, 1, 1, 1}, v);
        if (v > 0.55f && v < 0.8f) {
            colour = blend(colour, Rgba{1, 1, 1, 1}, 0.25f);
        }
        if (edge < 2.0f || radius - outside < 2.0f) {
            colour = blend(colour, Rgba{0.45f, 0.45f, 0.45f, 1}, 0.8f);
        }
        colour.a = alpha;
        return colour;
    });
}

struct Note {
    float frequency;  // Hz; 0 is a rest
    float seconds;
};

std::shared_ptr<engine::AudioClip> music() {
    // A calm loop in C major: the home screen should not tire the ear.
    constexpr float C = 261.63f, D = 293.66f, E = 329.63f, G = 392.00f, A = 440.00f, C2 = 523.25f;
    const std::vector<Note> notes{{C, 0.3f}, {E, 0.3f}, {G, 0.3f}, {E, 0.3f}, {A, 0.3f},  {G, 0.3f},
                                  {E, 0.6f}, {D, 0.3f}, {E, 0.3f}, {G, 0.3f}, {C2, 0.6f}, {0, 0.3f},
                                  {G, 0.3f}, {E, 0.3f}, {D, 0.3f}, {C, 0.9f}};
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Home/Music";
    const float rate = static_cast<float>(clip->sampleRate);
    constexpr float kVolume = 0.2f;
    constexpr float kFade = 0.01f;  // seconds at both ends of a note, so that notes do not click
    for (const Note& note : notes) {
        const int count = static_cast<int>(note.seconds * rate);
        for (int i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate;
            const float envelope = std::min({1.0f, t / kFade, (note.seconds - t) / kFade});
            const float phase = 2.0f * std::numbers::pi_v<float> * note.frequency * t;
            // A sine with a little of its third harmonic: soft, but not dull.
            const float wave = std::sin(phase) + 0.2f * std::sin(3.0f * phase);
            clip->samples.push_back(note.frequency > 0 ? kVolume * envelope * wave / 1.2f : 0.0f);
        }
    }
    return clip;
}

}  // namespace

namespace {

ArtSet drawHomeArt() {
    ArtSet art;
    art.addSprite(background());
    art.addSprite(map());
    art.addSprite(pathDot());
    art.addSprite(head());
    art.addSprite(emblem());
    art.addSprite(lock());
    art.addSprite(buttonFace("Home/ButtonWide", 160, 40));
    art.addSprite(buttonFace("Home/ButtonSquare", 48, 48));
    art.addClip(music());
    return art;
}

}  // namespace

void registerHomeArt(engine::Resources& resources) {
    static const ArtSet art = ArtSet::cached("Home", drawHomeArt);
    art.addTo(resources);
}

}  // namespace app
