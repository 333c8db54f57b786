// The special kinds' marks without colour: every mark, on every gear colour, changes a clear part of the gear
// in lightness alone, as each kind of colour vision sees it; the marks differ from each other the same way;
// and the badges are big enough to read. A picture of every kind on every colour, in grey, is left under the
// build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/ColourVision.h"
#include "art/GearArt.h"
#include "engine/Resources.h"
#include "engine/sdl/PngFile.h"
#include "support/TestEngine.h"

namespace colour = app::colour;

namespace {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba unpack(std::uint32_t pixel) {
    return {static_cast<float>((pixel >> 24) & 0xFF) / 255.0f,
            static_cast<float>((pixel >> 16) & 0xFF) / 255.0f,
            static_cast<float>((pixel >> 8) & 0xFF) / 255.0f, static_cast<float>(pixel & 0xFF) / 255.0f};
}

// A mark as the gear template lays it over the gear: a sprite at a scale, its centre moved by an offset
// (scene units).
struct Mark {
    const char* name;
    const char* sprite;
    float scale = 1;
    float offset = 0;
};

const std::vector<Mark> kMarks = {
    {"solid", "Gears/Solid"},
    {"solid, cracked", "Gears/SolidCracked"},
    {"frozen", "Gears/Frozen"},
    {"mega", "Gears/Mega"},
    {"timer", "Gears/TimerBadge", app::kBadgeScale, app::kBadgeOffset},
    {"number-change", "Gears/NumberChangeBadge", app::kBadgeScale, app::kBadgeOffset},
    {"colour-change", "Gears/ColorChangeBadge", app::kBadgeScale, app::kBadgeOffset},
};

// The picture's side in pixels: the gear's with room around it, as a badge stands out over its edge.
int side(const engine::Sprite& gear) {
    return gear.width * 3 / 2;
}

// The pixel of a sprite centred at `centre` (scene units) under a scene point; see-through off the sprite.
Rgba sample(const engine::Sprite& sprite, float scale, float centre, float ux, float uy) {
    const float mx = (ux - centre) / scale * sprite.pixelsPerUnit + static_cast<float>(sprite.width) / 2;
    const float my = static_cast<float>(sprite.height) / 2 - (uy - centre) / scale * sprite.pixelsPerUnit;
    const int px = static_cast<int>(std::floor(mx));
    const int py = static_cast<int>(std::floor(my));
    if (px < 0 || py < 0 || px >= sprite.width || py >= sprite.height) {
        return {};
    }
    return unpack(sprite.pixels[static_cast<std::size_t>(py * sprite.width + px)]);
}

// Calls visit(index, x, y) for every pixel of the picture, with the pixel's point in scene units (y up).
template <class Visit>
void forEachPixel(const engine::Sprite& gear, Visit visit) {
    const int n = side(gear);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            visit(static_cast<std::size_t>(y * n + x),
                  (static_cast<float>(x) + 0.5f - static_cast<float>(n) / 2) / gear.pixelsPerUnit,
                  (static_cast<float>(n) / 2 - static_cast<float>(y) - 0.5f) / gear.pixelsPerUnit);
        }
    }
}

// The gear with the mark laid over it (nothing laid: the plain gear), on a square of side() pixels.
std::vector<Rgba> compose(const engine::Sprite& gear, const engine::Sprite* mark, const Mark& place) {
    const int n = side(gear);
    std::vector<Rgba> out(static_cast<std::size_t>(n * n));
    forEachPixel(gear, [&](std::size_t index, float ux, float uy) {
        Rgba pixel = sample(gear, 1, 0, ux, uy);
        if (mark != nullptr) {
            const Rgba over = sample(*mark, place.scale, place.offset, ux, uy);
            const float keep = 1 - over.a;
            pixel = {over.r * over.a + pixel.r * keep, over.g * over.a + pixel.g * keep,
                     over.b * over.a + pixel.b * keep, std::max(pixel.a, over.a)};
        }
        out[index] = pixel;
    });
    return out;
}

// Lightness (CIE L*, 0 to 1) as that vision sees it, over the board's dark cell where the pixel is
// see-through.
float grey(const Rgba& pixel, colour::Vision vision) {
    const colour::Srgb cell = colour::fromHex(0x2A3347FFu);
    const colour::Srgb mixed{pixel.r * pixel.a + cell.r * (1 - pixel.a),
                             pixel.g * pixel.a + cell.g * (1 - pixel.a),
                             pixel.b * pixel.a + cell.b * (1 - pixel.a)};
    return static_cast<float>(colour::toLab(colour::simulate(mixed, vision)).l / 100.0);
}

// Where the mark covers the gear (or the board beside it).
std::vector<bool> coverage(const engine::Sprite& gear, const engine::Sprite& mark, const Mark& place) {
    const int n = side(gear);
    std::vector<bool> out(static_cast<std::size_t>(n * n));
    forEachPixel(gear, [&](std::size_t index, float ux, float uy) {
        out[index] = sample(mark, place.scale, place.offset, ux, uy).a > 0.3f;
    });
    return out;
}

// The share of the pixels where a mark lies whose lightness differs by a clear step between two pictures.
double changedShare(const std::vector<Rgba>& first, const std::vector<Rgba>& second,
                    const std::vector<bool>& where, colour::Vision vision) {
    constexpr float kClearStep = 0.15f;  // fifteen steps of L*
    int changed = 0;
    int counted = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (!where[i]) {
            continue;
        }
        ++counted;
        changed += std::abs(grey(first[i], vision) - grey(second[i], vision)) >= kClearStep ? 1 : 0;
    }
    return counted > 0 ? static_cast<double>(changed) / counted : 0;
}

class GearMarksInGrey : public ::testing::Test {
protected:
    GearMarksInGrey() { app::registerGearArt(test.engine().resources()); }
    const engine::Sprite& sprite(const std::string& name) { return *test.engine().resources().sprite(name); }

    testing_support::TestEngine test;
};

// Where a mark lies, at least a fifth of it differs from the plain gear by a clear step of lightness, on
// every gear colour and for every vision (a light grey plate on a white gear did not).
TEST_F(GearMarksInGrey, EveryMarkShowsOnEveryGearColourWithoutColour) {
    for (const Mark& mark : kMarks) {
        double least = 1;
        for (int index = 1; index <= 9; ++index) {
            const auto& gear = sprite("Gears/" + std::to_string(index));
            const auto plain = compose(gear, nullptr, mark);
            const auto marked = compose(gear, &sprite(mark.sprite), mark);
            const auto where = coverage(gear, sprite(mark.sprite), mark);
            for (auto vision : colour::kVisions) {
                const double share = changedShare(plain, marked, where, vision);
                EXPECT_GE(share, 0.2)
                    << mark.name << " on gear " << index << ", " << colour::visionName(vision);
                least = std::min(least, share);
            }
        }
        std::printf("%s: at least %.0f%% of it shows in grey\n", mark.name, least * 100);
    }
}

// Two kinds never look alike in grey: where either mark lies, a fifth of the pixels differ by a clear step.
// (A solid gear's plate before and after its hit are one kind.)
TEST_F(GearMarksInGrey, NoTwoMarksLookAlikeWithoutColour) {
    for (std::size_t first = 0; first < kMarks.size(); ++first) {
        for (std::size_t second = first + 1; second < kMarks.size(); ++second) {
            if (std::string(kMarks[first].name).starts_with("solid") &&
                std::string(kMarks[second].name).starts_with("solid")) {
                continue;
            }
            for (int index = 1; index <= 9; ++index) {
                const auto& gear = sprite("Gears/" + std::to_string(index));
                const auto a = compose(gear, &sprite(kMarks[first].sprite), kMarks[first]);
                const auto b = compose(gear, &sprite(kMarks[second].sprite), kMarks[second]);
                auto where = coverage(gear, sprite(kMarks[first].sprite), kMarks[first]);
                const auto other = coverage(gear, sprite(kMarks[second].sprite), kMarks[second]);
                for (std::size_t i = 0; i < where.size(); ++i) {
                    where[i] = where[i] || other[i];
                }
                for (auto vision : colour::kVisions) {
                    EXPECT_GE(changedShare(a, b, where, vision), 0.2)
                        << kMarks[first].name << " and " << kMarks[second].name << " on gear " << index
                        << ", " << colour::visionName(vision);
                }
            }
        }
    }
}

// The badges stand at least 24 pixels across on the game's 960-pixel-tall screen (ten scene units).
TEST_F(GearMarksInGrey, BadgesAreAtLeastTwentyFourPixelsAcross) {
    constexpr float kScreenPixelsPerUnit = 960.0f / 10.0f;
    for (const char* name : {"Gears/TimerBadge", "Gears/NumberChangeBadge", "Gears/ColorChangeBadge"}) {
        const auto& badge = sprite(name);
        // The drawn disc fills 0.98 of the sprite's half width.
        const float across = badge.sizeInUnits().x * 0.98f * app::kBadgeScale * kScreenPixelsPerUnit;
        EXPECT_GE(across, 24.0f) << name;
    }
}

// A picture for the eye: every kind (rows) on every gear colour (columns), as the normal eye sees it in grey.
TEST_F(GearMarksInGrey, DrawsThePictureOfEveryKindInGrey) {
    const int w = side(sprite("Gears/1"));
    const int h = w;
    engine::Sprite sheet;
    sheet.width = w * 9;
    sheet.height = h * static_cast<int>(kMarks.size() + 1);
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), 0x000000FFu);
    for (std::size_t row = 0; row <= kMarks.size(); ++row) {
        for (int index = 1; index <= 9; ++index) {
            const auto& gear = sprite("Gears/" + std::to_string(index));
            const Mark& mark = row == 0 ? kMarks[0] : kMarks[row - 1];
            const auto picture = compose(gear, row == 0 ? nullptr : &sprite(mark.sprite), mark);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const float light =
                        grey(picture[static_cast<std::size_t>(y * w + x)], colour::Vision::Normal);
                    // Back from linear light to the screen's sRGB for viewing.
                    const float shown =
                        light <= 0.0031308f ? light * 12.92f : 1.055f * std::pow(light, 1 / 2.4f) - 0.055f;
                    const auto v =
                        static_cast<std::uint32_t>(std::lround(std::clamp(shown, 0.0f, 1.0f) * 255));
                    sheet.pixels[static_cast<std::size_t>((static_cast<int>(row) * h + y) * sheet.width +
                                                          (index - 1) * w + x)] =
                        (v << 24) | (v << 16) | (v << 8) | 0xFF;
                }
            }
        }
    }
    const auto file =
        std::filesystem::path(GEARWORK_BINARY).parent_path() / "artifacts" / "gear-marks-in-grey.png";
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    EXPECT_TRUE(engine::savePng(sheet, file, error)) << error;
    std::printf("picture: %s\n", file.string().c_str());
}

}  // namespace
