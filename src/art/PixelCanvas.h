#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace app {

// The drawing kit shared by the art drawn in code: colours, signed distances to simple shapes, and sprites
// filled pixel by pixel from a function of the point.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba mix(Rgba a, Rgba b, float t);
std::uint32_t pack(Rgba colour);  // 0xRRGGBBAA, channels clamped

// Signed distances, negative inside.
float roundedBox(float x, float y, float cx, float cy, float halfWidth, float halfHeight, float radius);
float circle(float x, float y, float cx, float cy, float radius);
// Distance to the segment from (ax, ay) to (bx, by).
float segment(float x, float y, float ax, float ay, float bx, float by);

// An empty (clear) sprite of that pixel size.
std::shared_ptr<engine::Sprite> blankSprite(const std::string& name, int width, int height,
                                            float pixelsPerUnit);

// Sets every pixel of the sprite from colourAt(px, py).
void fillPixels(engine::Sprite& sprite, const std::function<std::uint32_t(int px, int py)>& colourAt);

struct Point {
    float x = 0, y = 0;
};

enum class Sampling {
    Centre,     // one sample at the pixel's centre
    FourPoints  // four samples a pixel, averaged premultiplied so that clear samples do not darken an edge
};

// Fills the sprite from shader(x, y) at the points `place` gives for positions in pixels (from the top left,
// y down, fractions of a pixel included).
void shadePixels(engine::Sprite& sprite, Sampling sampling, const std::function<Point(float, float)>& place,
                 const std::function<Rgba(float, float)>& shader);

// A square sprite drawn from a function of the point with x and y from -1 to 1, y up.
std::shared_ptr<engine::Sprite> paintSquare(const std::string& name, int size, float pixelsPerUnit,
                                            Sampling sampling,
                                            const std::function<Rgba(float, float)>& shader);

}  // namespace app
