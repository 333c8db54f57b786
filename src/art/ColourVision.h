#pragma once

#include <array>
#include <cstdint>

namespace app {

// Colour science for choosing colours a player can tell apart: CIEDE2000 colour differences, colour-blind
// vision simulated with the Machado, Oliveira and Fernandes (2009) matrices at full severity, and the WCAG
// contrast ratio of two colours.
namespace colour {

// An sRGB colour, channels 0 to 1.
struct Srgb {
    float r = 0, g = 0, b = 0;
};

struct Lab {
    double l = 0, a = 0, b = 0;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                         Vision::Tritanopia};
const char* visionName(Vision vision);

Srgb fromHex(std::uint32_t rgba);  // 0xRRGGBBAA, alpha ignored
Lab toLab(Srgb colour);            // CIE L*a*b* under D65
double deltaE2000(Lab first, Lab second);
// How the colour looks to a player with that vision.
Srgb simulate(Srgb colour, Vision vision);
// The colours' difference as a player with that vision sees them.
double visibleDifference(Srgb first, Srgb second, Vision vision);

double relativeLuminance(Srgb colour);
double contrastRatio(Srgb first, Srgb second);  // 1 to 21

}  // namespace colour

}  // namespace app
