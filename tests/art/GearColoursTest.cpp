#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "art/ColourVision.h"
#include "art/GearArt.h"

namespace colour = app::colour;

namespace {

struct Pair {
    colour::Lab first;
    colour::Lab second;
    double expected;
};

// Published test pairs for CIEDE2000 (Sharma, Wu and Dalal 2005), across the hue and chroma corners of the
// formula.
TEST(ColourVision, DeltaE2000MatchesThePublishedPairs) {
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{50, 2.5, 0}, {50, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(colour::deltaE2000(pair.first, pair.second), pair.expected, 1e-4) << pair.expected;
        EXPECT_NEAR(colour::deltaE2000(pair.second, pair.first), pair.expected, 1e-4) << pair.expected;
    }
}

TEST(ColourVision, SimulationAndContrastKnownValues) {
    // White and black look the same to every eye; pure red and green, told apart by hue alone, come close
    // for a red-blind or green-blind eye.
    for (auto vision : colour::kVisions) {
        EXPECT_LT(
            colour::visibleDifference({1, 1, 1}, colour::simulate({1, 1, 1}, vision), colour::Vision::Normal),
            1.0)
            << colour::visionName(vision);
    }
    EXPECT_GT(colour::visibleDifference({0.8f, 0.3f, 0.2f}, {0.4f, 0.5f, 0.2f}, colour::Vision::Normal), 20);
    EXPECT_LT(colour::visibleDifference({0.8f, 0.3f, 0.2f}, {0.4f, 0.5f, 0.2f}, colour::Vision::Deuteranopia),
              10);
    EXPECT_NEAR(colour::contrastRatio({0, 0, 0}, {1, 1, 1}), 21, 1e-9);
    EXPECT_NEAR(colour::contrastRatio({1, 1, 1}, colour::fromHex(0x767676FF)), 4.54, 0.01);
}

// Every pair of gear colours stays apart (CIEDE2000) by 20 for normal vision and by 10 as the colour-blind
// see them (Machado 2009 at full severity), and every gear stands out from both kinds of board cell.
TEST(GearColours, EveryPairIsApartForEveryVision) {
    for (auto vision : colour::kVisions) {
        const double needed = vision == colour::Vision::Normal ? 20 : 10;
        double closest = 1000;
        for (int first = 1; first <= 9; ++first) {
            for (int second = first + 1; second <= 9; ++second) {
                const double difference =
                    colour::visibleDifference(colour::fromHex(app::gearColour(first)),
                                              colour::fromHex(app::gearColour(second)), vision);
                EXPECT_GE(difference, needed)
                    << "gears " << first << " and " << second << ", " << colour::visionName(vision);
                closest = std::min(closest, difference);
            }
        }
        std::printf("closest pair, %s: %.1f\n", colour::visionName(vision), closest);
    }
    for (std::uint32_t cell : {0x2A3347FFu, 0x323C52FFu}) {
        for (int index = 1; index <= 9; ++index) {
            EXPECT_GE(colour::visibleDifference(colour::fromHex(app::gearColour(index)),
                                                colour::fromHex(cell), colour::Vision::Normal),
                      20)
                << "gear " << index << " on the board";
        }
    }
}

TEST(GearColours, EveryNumberMeetsTheTextContrast) {
    for (int index = 1; index <= 9; ++index) {
        const colour::Srgb number =
            app::gearNumberIsDark(index) ? colour::Srgb{0, 0, 0} : colour::Srgb{1, 1, 1};
        const double ratio = colour::contrastRatio(number, colour::fromHex(app::gearHubColour(index)));
        EXPECT_GE(ratio, 4.5) << "gear " << index;
        std::printf("gear %d: number %s, contrast %.1f\n", index,
                    app::gearNumberIsDark(index) ? "black" : "white", ratio);
    }
}

}  // namespace
