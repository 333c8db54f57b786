/*
 * Turns formulas into pixels: distance functions tell a shader where a point lies, mix blends its
 * colours and pack makes the result a 32-bit pixel. paintSquare runs the whole chain: blankSprite
 * allocates, shadePixels maps pixel positions to points and calls the shader, and fillPixels
 * stores the results, top row first.
 */
#include "art/PixelCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Clamping first stops a channel from spilling into its neighbour; 0.8 becomes 204.
std::uint32_t pack(Rgba colour) {
    auto byte = [](float value) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return (byte(colour.r) << 24) | (byte(colour.g) << 16) | (byte(colour.b) << 8) | byte(colour.a);
}

// Folds the box into one quadrant and shrinks it by radius, then takes radius off the distance to
// round the corners, so radius must not exceed either half size. With halves 2 and 1 and radius
// 0.5, (3, 0) gives qx 1.5, qy -0.5 and distance 1; the centre gives -1.
float roundedBox(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius) {
    const float qx = std::fabs(x - cx) - halfWidth + radius;
    const float qy = std::fabs(y - cy) - halfHeight + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float radius) {
    return std::hypot(x - cx, y - cy) - radius;
}

float segment(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax;
    const float dy = by - ay;
    // Clamping t gives strokes round caps. The two ends must differ, or this divides zero by zero.
    const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(x - ax - t * dx, y - ay - t * dy);
}

std::shared_ptr<engine::Sprite> blankSprite(const std::string& name, int width, int height,
                                            float pixelsPerUnit) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = width;
    sprite->height = height;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    return sprite;
}

// pixels must already hold width * height entries, as blankSprite makes them.
void fillPixels(engine::Sprite& sprite, const std::function<std::uint32_t(int px, int py)>& colourAt) {
    for (int py = 0; py < sprite.height; ++py) {
        for (int px = 0; px < sprite.width; ++px) {
            sprite.pixels[static_cast<std::size_t>(py * sprite.width + px)] = colourAt(px, py);
        }
    }
}

void shadePixels(engine::Sprite& sprite, Sampling sampling, const std::function<Point(float, float)>& place,
                 const std::function<Rgba(float, float)>& shader) {
    if (sampling == Sampling::Centre) {
        fillPixels(sprite, [&](int px, int py) {
            const Point point = place(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
            return pack(shader(point.x, point.y));
        });
        return;
    }
    constexpr std::array<float, 2> kOffsets{0.25f, 0.75f};
    fillPixels(sprite, [&](int px, int py) {
        Rgba sum;
        for (float oy : kOffsets) {
            for (float ox : kOffsets) {
                const Point point = place(static_cast<float>(px) + ox, static_cast<float>(py) + oy);
                const Rgba sample = shader(point.x, point.y);
                sum.r += sample.r * sample.a;
                sum.g += sample.g * sample.a;
                sum.b += sample.b * sample.a;
                sum.a += sample.a;
            }
        }
        Rgba pixel;
        // Two opaque samples of red 0.8 and two clear ones give 1.6 / 2 = 0.8 at alpha 0.5; a
        // plain average would darken red to 0.4. Without alpha the pixel stays clear, avoiding a
        // division by zero.
        if (sum.a > 0) {
            pixel = {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / 4};
        }
        return pack(pixel);
    });
}

std::shared_ptr<engine::Sprite> paintSquare(const std::string& name, int size, float pixelsPerUnit,
                                            Sampling sampling,
                                            const std::function<Rgba(float, float)>& shader) {
    auto sprite = blankSprite(name, size, size, pixelsPerUnit);
    const auto extent = static_cast<float>(size);
    shadePixels(
        *sprite, sampling,
        [extent](float px, float py) {
            return Point{px / extent * 2 - 1, 1 - py / extent * 2};
        },
        shader);
    return sprite;
}

}  // namespace app
