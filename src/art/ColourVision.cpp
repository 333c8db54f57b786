/*
 * Measures how different two colours look, with normal or simulated colour-blind vision, and how
 * strongly they contrast. Gamma-encoded sRGB is made linear first, because the vision matrices,
 * the Lab conversion and the luminance all work on linear light. visibleDifference chains the
 * parts: both colours are simulated, turned into Lab and then compared. Nothing here keeps state,
 * so calls may come in any order.
 */
#include "art/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace app::colour {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. 2009, severity 1.0, applied to linear RGB.
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia{
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double toLinear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double toGamma(double channel) {
    // The vision matrices can push a channel out of range: pure red under tritanopia gives red
    // 1.26 and green -0.08, which become 1 and 0.
    channel = std::clamp(channel, 0.0, 1.0);
    return channel <= 0.0031308 ? channel * 12.92 : 1.055 * std::pow(channel, 1 / 2.4) - 0.055;
}

std::array<double, 3> linear(Srgb colour) {
    return {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
}

double labCurve(double t) {
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    // The branches meet at kEpsilon, where both give 6/29. The straight part gives 16/116 at zero,
    // so black gets a lightness of exactly 0.
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16) / 116;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// The hue angle in degrees, 0 to 360.
double hueOf(double b, double a) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
}

}  // namespace

const char* visionName(Vision vision) {
    switch (vision) {
        case Vision::Normal:
            return "normal";
        case Vision::Protanopia:
            return "protanopia";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Tritanopia:
            return "tritanopia";
    }
    // Reached only by a value outside the enum; simulate treats such a value as normal vision.
    return "?";
}

Srgb fromHex(std::uint32_t rgba) {
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFF) / 255.0f};
}

Lab toLab(Srgb colour) {
    const auto [r, g, b] = linear(colour);
    // Dividing by the white point brings white to x = y = z = 1, hence L 100 with a and b at 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// Sharma, Wu and Dalal's statement of the formula, with kL = kC = kH = 1.
double deltaE2000(Lab first, Lab second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for dull colours: g is 0.5 at zero chroma and nears 0 for vivid ones. The hues
    // and chromas below must use the stretched a.
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
    const double a1 = first.a * (1 + g);
    const double a2 = second.a * (1 + g);
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const double hp1 = hueOf(first.b, a1);
    const double hp2 = hueOf(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = cp2 - cp1;
    double dh = 0;
    // A grey has no hue, so it adds no hue difference. Otherwise the shorter way round counts: 350
    // to 10 gives -340, which becomes 20.
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double meanL = (first.l + second.l) / 2;
    const double meanC = (cp1 + cp2) / 2;
    double meanH = hp1 + hp2;
    // With a grey, the sum is already the other colour's hue and must not be halved.
    if (cp1 * cp2 != 0) {
        if (std::abs(hp1 - hp2) <= 180) {
            meanH /= 2;
        } else {
            // The mean lies on the shorter arc: 300 and 20 give (320 + 360) / 2 = 340, not 160.
            meanH = hp1 + hp2 < 360 ? (meanH + 360) / 2 : (meanH - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanC7p = std::pow(meanC, 7);
    const double rC = 2 * std::sqrt(meanC7p / (meanC7p + std::pow(25.0, 7)));
    const double l50 = (meanL - 50) * (meanL - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * meanC;
    const double sH = 1 + 0.015 * meanC * t;
    // Couples chroma and hue differences around hue 275, the blues; elsewhere dTheta fades to
    // almost nothing.
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

Srgb simulate(Srgb colour, Vision vision) {
    const Matrix* matrix = vision == Vision::Protanopia     ? &kProtanopia
                           : vision == Vision::Deuteranopia ? &kDeuteranopia
                           : vision == Vision::Tritanopia   ? &kTritanopia
                                                            : nullptr;
    if (matrix == nullptr) {
        return colour;
    }
    // Each matrix row sums to about 1, so greys stay grey.
    const auto in = linear(colour);
    std::array<double, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        out[row] = (*matrix)[row][0] * in[0] + (*matrix)[row][1] * in[1] + (*matrix)[row][2] * in[2];
    }
    return {static_cast<float>(toGamma(out[0])), static_cast<float>(toGamma(out[1])),
            static_cast<float>(toGamma(out[2]))};
}

double visibleDifference(Srgb first, Srgb second, Vision vision) {
    return deltaE2000(toLab(simulate(first, vision)), toLab(simulate(second, vision)));
}

double relativeLuminance(Srgb colour) {
    const auto [r, g, b] = linear(colour);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

double contrastRatio(Srgb first, Srgb second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Order does not matter. The 0.05 avoids dividing by zero for black: white on black gives 1.05
    // / 0.05 = 21, equal colours 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace app::colour
