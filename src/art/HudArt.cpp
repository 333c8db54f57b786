/*
 * Builds sprites and sounds from formulas instead of loading them, and adds the set to a resource
 * registry. Most sprites come from a small function that gives the colour at a point; paint() runs
 * it at four points a pixel, so the hard yes-or-no tests inside still yield smooth edges. Within
 * such a function parts are laid down back to front, and a later assignment covers an earlier one.
 * Panels take one sample a pixel and soften their own edge. Sounds follow the same pattern: clip()
 * samples a function of time.
 */
#include "art/HudArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "art/ArtSet.h"
#include "art/PixelCanvas.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Alpha 0 doubles as the "outside the shape" answer: the booster buttons test for it after calling
// disc().
constexpr Rgba kClear{};
constexpr Rgba kBrass{0.80f, 0.64f, 0.29f, 1};
constexpr Rgba kBrassDark{0.52f, 0.39f, 0.15f, 1};
constexpr Rgba kSteel{0.62f, 0.67f, 0.73f, 1};
constexpr Rgba kSteelDark{0.36f, 0.40f, 0.46f, 1};
constexpr Rgba kSlate{0.12f, 0.16f, 0.22f, 1};
constexpr Rgba kTeal{0.10f, 0.55f, 0.60f, 1};
constexpr Rgba kGlow{0.45f, 0.95f, 1.00f, 1};
constexpr Rgba kWhite{1, 1, 1, 1};

// A square sprite sizeInUnits across, from a function of the point (x and y from -1 to 1, y up).
std::shared_ptr<engine::Sprite> paint(const std::string& name, int size, float sizeInUnits,
                                      const std::function<Rgba(float, float)>& shader) {
    // The pixel count sets only the sharpness, since the density is derived from it: 64 pixels
    // over 0.7 units is about 91 pixels a unit, and doubling the pixels leaves the sprite 0.7
    // units wide.
    return paintSquare(name, size, static_cast<float>(size) / sizeInUnits, Sampling::FourPoints, shader);
}

// Distance to an arc of a circle, from angle "from" to "to" (radians, counter-clockwise).
float arc(float x, float y, float cx, float cy, float radius, float from, float to) {
    // atan2 answers from -pi to pi, while an arc may run past pi, so the angle is raised by full
    // turns until it reaches "from". For the smile, which spans 3.64 to 5.78, straight down comes
    // out as -1.57 and becomes 4.71, inside the span.
    float angle = std::atan2(y - cy, x - cx);
    while (angle < from) {
        angle += 2 * kPi;
    }
    if (angle <= to) {
        return std::fabs(std::hypot(x - cx, y - cy) - radius);
    }
    // Beyond the span the nearest point of the arc is one of its two ends, which gives strokes
    // rounded tips.
    const float d1 = std::hypot(x - cx - radius * std::cos(from), y - cy - radius * std::sin(from));
    const float d2 = std::hypot(x - cx - radius * std::cos(to), y - cy - radius * std::sin(to));
    return std::min(d1, d2);
}

// A disc with a darker rim, the face of every round button.
Rgba disc(float x, float y, Rgba body, Rgba rim) {
    // The distance is negative inside, so the rim is the outermost 0.09 of the disc.
    const float d = circle(x, y, 0, 0, 0.96f);
    if (d > 0) {
        return kClear;
    }
    const float light = 0.12f * (y + 1) * 0.5f;  // lit from above
    return d > -0.09f ? rim : mix(body, kWhite, light);
}

// Signed radial offset from a toothed outline, negative inside. Each tooth takes an equal share of
// the turn, the first half at the tip radius and the second at the root. With 12 teeth, 0.55 and
// 0.68, that is 15 degrees of each; a point at radius 0.6 gives -0.08 on a tooth and 0.05 in a
// gap. The value jumps at a tooth's sides, so edge bands drawn from it follow the arcs but not the
// flanks.
float gearRim(float x, float y, float cx, float cy, float root, float tip, int teeth) {
    // Adding pi makes the angle run from 0 to a full turn. The tooth count is whole, so the
    // pattern meets itself at the seam.
    const float angle = std::atan2(y - cy, x - cx) + kPi;
    const float turns = angle / (2 * kPi) * static_cast<float>(teeth);
    const float f = turns - std::floor(turns);
    const float radius = f < 0.5f ? tip : root;
    return std::hypot(x - cx, y - cy) - radius;
}

// A framed panel drawn at the size it is shown, so that its corners and frame keep their shape.
std::shared_ptr<engine::Sprite> panel(const std::string& name, float widthUnits, float heightUnits) {
    constexpr float kPixelsPerUnit = 100;
    constexpr float kRadius = 0.16f;
    constexpr float kFrame = 0.04f;
    // Rounding guards against a product that lands just under a whole number, which a plain cast
    // would cut by a pixel.
    auto sprite = blankSprite(name, static_cast<int>(std::lround(widthUnits * kPixelsPerUnit)),
                              static_cast<int>(std::lround(heightUnits * kPixelsPerUnit)), kPixelsPerUnit);
    const float halfWidth = widthUnits / 2;
    const float halfHeight = heightUnits / 2;
    fillPixels(*sprite, [=](int px, int py) {
        // Half a pixel is added to sample at the pixel's centre. Rows count down from the top, so
        // y is subtracted from the top edge to point up.
        const float x = (static_cast<float>(px) + 0.5f) / kPixelsPerUnit - halfWidth;
        const float y = halfHeight - (static_cast<float>(py) + 0.5f) / kPixelsPerUnit;
        // The box is inset by 0.01, one pixel, to leave room for the soft edge. The lowest panel
        // is 0.4 high, leaving a half height of 0.19, which must stay above the corner radius of
        // 0.16.
        const float d = roundedBox(x, y, 0, 0, halfWidth - 0.01f, halfHeight - 0.01f, kRadius);
        // A pixel's worth of soft edge on the outside.
        const float coverage = std::clamp(0.5f - d * kPixelsPerUnit, 0.0f, 1.0f);
        Rgba colour = d > -kFrame ? kBrass : kSlate;
        // Only alpha fades; the colour stays brass, so the edge does not darken. At d = -0.005
        // coverage is 1, on the edge 0.5, and at 0.005 it is 0.
        colour.a *= coverage;
        return pack(colour);
    });
    return sprite;
}

std::shared_ptr<engine::Sprite> pauseButton() {
    return paint("Hud/Pause", 64, 0.7f, [](float x, float y) {
        Rgba colour = disc(x, y, kTeal, mix(kTeal, Rgba{0, 0, 0, 1}, 0.45f));
        // The bars need no test against the disc: their far corners lie about 0.55 from the
        // centre, well within 0.96.
        const bool bar = roundedBox(x, y, -0.24f, 0, 0.12f, 0.42f, 0.05f) < 0 ||
                         roundedBox(x, y, 0.24f, 0, 0.12f, 0.42f, 0.05f) < 0;
        return bar ? kWhite : colour;
    });
}

std::shared_ptr<engine::Sprite> hammerButton() {
    return paint("Hud/HammerButton", 96, 1.1f, [](float x, float y) {
        Rgba colour = disc(x, y, kBrass, kBrassDark);
        if (colour.a == 0) {
            return colour;
        }
        // The hammer leans 40 degrees to the right.
        const float c = std::cos(0.7f);
        // Turning the point counter-clockwise turns the drawn shape clockwise. The head's centre,
        // (0, 0.42) in u and v, therefore shows at about (0.27, 0.32), up and to the right.
        const float s = std::sin(0.7f);
        const float u = c * x - s * y;
        const float v = s * x + c * y;
        if (roundedBox(u, v, 0, -0.15f, 0.08f, 0.5f, 0.05f) < 0) {
            colour = Rgba{0.45f, 0.27f, 0.12f, 1};  // wooden handle
        }
        const float head = roundedBox(u, v, 0, 0.42f, 0.42f, 0.17f, 0.05f);
        if (head < 0) {
            // The highlight starts at v = 0.35 and grows towards the top of the head; the max
            // keeps the blend from going below 0 under that height.
            colour = head > -0.05f ? kSteelDark : mix(kSteel, kWhite, std::max(0.0f, v - 0.35f));
        }
        return colour;
    });
}

std::shared_ptr<engine::Sprite> megaGearButton() {
    return paint("Hud/MegaGearButton", 96, 1.1f, [](float x, float y) {
        Rgba colour = disc(x, y, Rgba{0.33f, 0.22f, 0.55f, 1}, Rgba{0.20f, 0.12f, 0.35f, 1});
        if (colour.a == 0) {
            return colour;
        }
        const float r = std::hypot(x, y);
        // A glowing gear with a star at its hub.
        const float rim = gearRim(x, y, 0, 0, 0.55f, 0.68f, 12);
        if (rim < 0) {
            colour = rim > -0.06f ? kBrassDark : kBrass;
        }
        // The halo fades outwards from the gear's edge: 0.7 at the edge, 0.35 at 0.04 and nothing
        // at 0.08.
        if (rim > 0 && rim < 0.08f) {
            colour = mix(colour, kGlow, 0.7f * (1 - rim / 0.08f));
        }
        const float angle = std::atan2(y, x);
        // The radius swings between 0.08 and 0.36 five times a turn, with one peak straight up. It
        // stays below the gear's root of 0.55, so the star never spills into the gaps between
        // teeth.
        const float star = 0.22f + 0.14f * std::cos(5 * (angle - kPi / 2));
        if (r < star) {
            colour = Rgba{1, 0.95f, 0.55f, 1};
        }
        return colour;
    });
}

std::shared_ptr<engine::Sprite> badge() {
    return paint("Hud/Badge", 48, 0.45f, [](float x, float y) {
        const float d = circle(x, y, 0, 0, 0.95f);
        if (d > 0) {
            return kClear;
        }
        return d > -0.14f ? kWhite : Rgba{0.80f, 0.16f, 0.16f, 1};
    });
}

// The guide's fingertip: a white disc in a dark ring, half see-through, so the gear under it still shows.
std::shared_ptr<engine::Sprite> fingertip() {
    return paint("Hud/Fingertip", 64, 0.6f, [](float x, float y) {
        const float d = circle(x, y, 0, 0, 0.9f);
        if (d > 0) {
            return kClear;
        }
        Rgba colour = d > -0.18f ? Rgba{0.10f, 0.12f, 0.18f, 0.9f} : kWhite;
        // The ring keeps its alpha of 0.9, while the white face, opaque as a constant, is thinned
        // here to 0.7.
        if (d <= -0.18f) {
            colour.a = 0.7f;
        }
        return colour;
    });
}

std::shared_ptr<engine::Sprite> numberButton() {
    return paint("Hud/NumberButton", 64, 0.75f, [](float x, float y) {
        const float d = roundedBox(x, y, 0, 0, 0.95f, 0.95f, 0.3f);
        if (d > 0) {
            return kClear;
        }
        return d > -0.1f ? kBrassDark : mix(kBrass, kWhite, 0.25f * (y + 1) * 0.5f);
    });
}

// The stem's foot and the ears' inner edges reach slightly under the head, which is painted after
// them and hides the joins. The screen spans 0.58 to each side and from -0.54 to 0.38 in height;
// the faces' strokes have to stay within it.
std::shared_ptr<engine::Sprite> roboHead() {
    return paint("Robo/Head", 128, 0.9f, [](float x, float y) {
        Rgba colour = kClear;
        // Antenna with a glowing tip.
        if (segment(x, y, 0, 0.62f, 0, 0.85f) < 0.035f) {
            colour = kSteelDark;
        }
        if (circle(x, y, 0, 0.88f, 0.08f) < 0) {
            colour = kGlow;
        }
        // Ears.
        if (roundedBox(x, y, -0.82f, -0.05f, 0.1f, 0.2f, 0.06f) < 0 ||
            roundedBox(x, y, 0.82f, -0.05f, 0.1f, 0.2f, 0.06f) < 0) {
            colour = kBrassDark;
        }
        const float head = roundedBox(x, y, 0, -0.05f, 0.74f, 0.66f, 0.25f);
        if (head < 0) {
            colour = head > -0.06f ? kSteelDark : mix(kSteel, kWhite, 0.2f * (y + 1) * 0.5f);
            const float screen = roundedBox(x, y, 0, -0.08f, 0.58f, 0.46f, 0.18f);
            if (screen < 0) {
                colour = Rgba{0.05f, 0.10f, 0.14f, 1};
            }
        }
        return colour;
    });
}

// The face on the head's screen: eyes and mouth drawn as glowing strokes.
std::shared_ptr<engine::Sprite> roboFace(const std::string& name,
                                         const std::function<float(float, float)>& strokes) {
    // Same pixel count and size as the head, so both share one coordinate system and a face
    // centred on the head falls on its screen. Distances below 0.05, negative ones included, glow
    // fully; up to 0.09 there is a faint halo.
    return paint(name, 128, 0.9f, [strokes](float x, float y) {
        const float d = strokes(x, y);
        if (d < 0.05f) {
            return kGlow;
        }
        if (d < 0.09f) {
            return Rgba{kGlow.r, kGlow.g, kGlow.b, 0.35f};
        }
        return kClear;
    });
}

// Two filled dots. The added 0.05 cancels the stroke width in roboFace(), so the solid part ends
// exactly at the given radius: with 0.07, the value 0.07 from the centre is 0.05, where full glow
// stops.
float eyes(float x, float y, float radius) {
    return std::min(circle(x, y, -0.27f, 0.07f, radius), circle(x, y, 0.27f, 0.07f, radius)) + 0.05f;
}

std::shared_ptr<engine::Sprite> calmFace() {
    return roboFace("Robo/FaceCalm", [](float x, float y) {
        return std::min(eyes(x, y, 0.07f), segment(x, y, -0.2f, -0.3f, 0.2f, -0.3f));
    });
}

std::shared_ptr<engine::Sprite> happyFace() {
    return roboFace("Robo/FaceHappy", [](float x, float y) {
        // The eyes are the upper parts of circles and the mouth the lower part of one, so the eyes
        // arch and the mouth smiles.
        const float eyeArcs = std::min(arc(x, y, -0.27f, 0.02f, 0.11f, 0.2f, kPi - 0.2f),
                                       arc(x, y, 0.27f, 0.02f, 0.11f, 0.2f, kPi - 0.2f));
        return std::min(eyeArcs, arc(x, y, 0, -0.12f, 0.26f, kPi + 0.5f, 2 * kPi - 0.5f));
    });
}

std::shared_ptr<engine::Sprite> sadFace() {
    return roboFace("Robo/FaceSad", [](float x, float y) {
        // The brows' outer ends sit lower than the inner ones, 0.14 against 0.22, and the mouth is
        // the top of a circle, which makes a frown.
        const float brows =
            std::min(segment(x, y, -0.38f, 0.14f, -0.16f, 0.22f), segment(x, y, 0.16f, 0.22f, 0.38f, 0.14f));
        return std::min({eyes(x, y, 0.06f), brows, arc(x, y, 0, -0.5f, 0.24f, 0.6f, kPi - 0.6f)});
    });
}

std::shared_ptr<engine::Sprite> excitedFace() {
    return roboFace("Robo/FaceExcited", [](float x, float y) {
        // The absolute value turns each disc into an outline, so the solid glow covers radii from
        // 0.07 to 0.17 and leaves the middle dark.
        const float bigEyes = std::min(std::fabs(circle(x, y, -0.27f, 0.08f, 0.12f)),
                                       std::fabs(circle(x, y, 0.27f, 0.08f, 0.12f)));
        // An open mouth: a filled half disc.
        const float mouth = std::max(circle(x, y, 0, -0.18f, 0.22f), y + 0.18f);
        // The larger of two signed distances is negative only where both are, which cuts the
        // circle to its lower half. Nothing is added as in eyes(), so the solid glow reaches 0.05
        // past that shape.
        return std::min(bigEyes, std::max(mouth, -0.2f));
    });
}

// The torso covers the arms' shoulder ends, and the legs are painted last over its lower edge. At
// 1.0 unit across, the window's dark part has a radius of 0.175 units and its centre is 0.01 units
// above the sprite's.
std::shared_ptr<engine::Sprite> roboBody() {
    return paint("Robo/Body", 128, 1.0f, [](float x, float y) {
        Rgba colour = kClear;
        // Arms.
        if (segment(x, y, -0.62f, 0.3f, -0.88f, -0.2f) < 0.09f ||
            segment(x, y, 0.62f, 0.3f, 0.88f, -0.2f) < 0.09f) {
            colour = kBrassDark;
        }
        const float torso = roundedBox(x, y, 0, 0.05f, 0.62f, 0.6f, 0.2f);
        if (torso < 0) {
            colour = torso > -0.06f ? kSteelDark : mix(kSteel, kWhite, 0.15f * (y + 1) * 0.5f);
            // The stomach window, where a gear turns.
            const float window = circle(x, y, 0, 0.02f, 0.4f);
            if (window < 0) {
                colour = window > -0.05f ? kBrassDark : Rgba{0.08f, 0.12f, 0.16f, 1};
            }
        }
        // Legs.
        if (roundedBox(x, y, -0.3f, -0.72f, 0.12f, 0.2f, 0.05f) < 0 ||
            roundedBox(x, y, 0.3f, -0.72f, 0.12f, 0.2f, 0.05f) < 0) {
            colour = kSteelDark;
        }
        return colour;
    });
}

// The teeth reach 0.95 of half of 0.36 units, about 0.171, just under the 0.175 of the window's
// dark part. Resizing either sprite alone breaks that fit.
std::shared_ptr<engine::Sprite> stomachGear() {
    return paint("Robo/StomachGear", 64, 0.36f, [](float x, float y) {
        const float rim = gearRim(x, y, 0, 0, 0.72f, 0.95f, 10);
        if (rim > 0) {
            return kClear;
        }
        const float r = std::hypot(x, y);
        if (r < 0.22f) {
            return kClear;  // the axle hole
        }
        return r < 0.32f || rim > -0.08f ? kBrassDark : kBrass;
    });
}

// Sounds.

constexpr int kRate = 22050;

// The wave receives seconds from the start of the clip and is called only before this returns, so
// it may refer to the caller's locals. A part sample is dropped: 0.45 s gives 9922 samples, not
// 9922.5. Values beyond -1 to 1 are cut off.
std::shared_ptr<engine::AudioClip> clip(const std::string& name, float seconds,
                                        const std::function<float(float)>& wave) {
    auto sound = std::make_shared<engine::AudioClip>();
    sound->name = name;
    sound->sampleRate = kRate;
    const auto count = static_cast<std::size_t>(seconds * kRate);
    sound->samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        sound->samples[i] = std::clamp(wave(static_cast<float>(i) / kRate), -1.0f, 1.0f);
    }
    return sound;
}

float tone(float frequency, float t) {
    return std::sin(2 * kPi * frequency * t);
}

// A gentle loop of plucked notes over a slow bass, eight seconds long.
std::shared_ptr<engine::AudioClip> music() {
    constexpr std::array<float, 16> kMelody{523.3f, 659.3f, 784.0f, 659.3f,  587.3f, 698.5f, 880.0f, 698.5f,
                                            523.3f, 659.3f, 784.0f, 1046.5f, 493.9f, 587.3f, 784.0f, 587.3f};
    constexpr std::array<float, 4> kBass{130.8f, 146.8f, 130.8f, 123.5f};
    // Sixteen notes of 0.5 s and four bass notes of 2 s both fill exactly 8 s; change a table or
    // the length and the others must follow. The last bass note completes 988 whole cycles by
    // then, so the bass is back near zero where the loop restarts.
    return clip("Hud/Music", 8.0f, [&](float t) {
        // At t = 3.6 the beat is 7.2: note 7 (698.5 Hz) has sounded for 0.1 s and faded to about
        // half, over bass note 1 (146.8 Hz).
        const float beat = t / 0.5f;
        const auto note = static_cast<std::size_t>(beat) % kMelody.size();
        const float sinceNote = (beat - std::floor(beat)) * 0.5f;
        const float pluck = std::exp(-sinceNote * 7) * tone(kMelody[note], t);
        const auto bar = static_cast<std::size_t>(t / 2.0f) % kBass.size();
        return 0.18f * pluck + 0.08f * tone(kBass[bar], t);
    });
}

std::shared_ptr<engine::AudioClip> happyBlip() {
    return clip("Robo/Happy", 0.28f, [](float t) {
        const float frequency = t < 0.12f ? 880.0f : 1318.5f;
        // Time restarts at the second note, so the fade starts again and the higher note is struck
        // afresh.
        const float since = t < 0.12f ? t : t - 0.12f;
        return 0.4f * std::exp(-since * 14) * tone(frequency, t);
    });
}

std::shared_ptr<engine::AudioClip> sadBlip() {
    return clip("Robo/Sad", 0.45f, [](float t) {
        // A falling slide: the phase of a tone whose pitch drops from 440 to 220 Hz.
        const float phase = 2 * kPi * (440.0f * t - 244.4f * t * t);
        // The pitch is the slope of the phase, 440 - 488.8t, which is 220 at 0.45 s. Multiplying
        // the falling pitch itself by t would double the drop and end near 0 Hz.
        return 0.4f * std::exp(-t * 4) * std::sin(phase);
    });
}

// Sizes are in scene units. The loop in drawHudArt() unpacks the fields by position, so their
// order matters.
struct PanelSize {
    const char* name;
    float width;
    float height;
};

// The count has to match the entries: a larger one would leave a null name, from which no
// std::string can be built.
constexpr std::array<PanelSize, 6> kPanels{
    PanelSize{"Hud/PanelScore", 2.7f, 0.8f},  PanelSize{"Hud/PanelCounter", 2.0f, 1.0f},
    PanelSize{"Hud/PanelTarget", 2.7f, 0.7f}, PanelSize{"Hud/PanelBubble", 1.0f, 0.4f},
    PanelSize{"Hud/PanelNotice", 5.3f, 1.2f}, PanelSize{"Hud/PanelLarge", 5.0f, 3.0f}};

}  // namespace

namespace {

ArtSet drawHudArt() {
    ArtSet art;
    for (const auto& [name, width, height] : kPanels) {
        art.addSprite(panel(name, width, height));
    }
    art.addSprite(pauseButton());
    art.addSprite(hammerButton());
    art.addSprite(megaGearButton());
    art.addSprite(badge());
    art.addSprite(fingertip());
    art.addSprite(numberButton());
    art.addSprite(roboHead());
    art.addSprite(calmFace());
    art.addSprite(happyFace());
    art.addSprite(sadFace());
    art.addSprite(excitedFace());
    art.addSprite(roboBody());
    art.addSprite(stomachGear());
    art.addClip(music());
    art.addClip(happyBlip());
    art.addClip(sadBlip());
    return art;
}

}  // namespace

void registerHudArt(engine::Resources& resources) {
    // A static local is initialised on the first call only, so later calls, even with another
    // registry, reuse the same set. The drawing function is passed along, not called here.
    static const ArtSet art = ArtSet::cached("Hud", drawHudArt);
    art.addTo(resources);
}

}  // namespace app
