/*
 * Checks how a 540 by 960 screen is scaled and centred in windows of other shapes, and how points
 * map between the two. Screen points count up from the bottom-left and window points down from the
 * top-left, so the mapping turns y over as well as scaling it.
 */
#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

namespace {

struct BoxCase {
    const char* name;
    engine::Vec2 window;
    engine::Vec2 origin;  // where the screen's top-left corner lands
    float scale;
};

class LetterboxFit : public ::testing::TestWithParam<BoxCase> {};

TEST_P(LetterboxFit, KeepsTheScreensProportionsCentred) {
    const auto box = engine::Letterbox::fit(GetParam().window, {540, 960});
    EXPECT_NEAR(box.scale(), GetParam().scale, 1e-4f);
    EXPECT_NEAR(box.origin().x, GetParam().origin.x, 1e-3f);
    EXPECT_NEAR(box.origin().y, GetParam().origin.y, 1e-3f);
    // The screen's corners, from the bottom-left, and back.
    for (engine::Vec2 screen : {engine::Vec2{0, 0}, engine::Vec2{540, 960}, engine::Vec2{135, 700}}) {
        const engine::Vec2 window = box.screenToWindow(screen);
        const engine::Vec2 back = box.windowToScreen(window);
        EXPECT_NEAR(back.x, screen.x, 1e-2f);
        EXPECT_NEAR(back.y, screen.y, 1e-2f);
    }
    // The screen's bottom lies one scaled height below the origin: in Half, 0 + 960 * 0.5 = 480.
    const engine::Vec2 bottomLeft = box.screenToWindow({0, 0});
    EXPECT_NEAR(bottomLeft.x, GetParam().origin.x, 1e-3f);
    EXPECT_NEAR(bottomLeft.y, GetParam().origin.y + 960 * GetParam().scale, 1e-3f);
}

// The smaller ratio sets the scale and the spare room is halved: in Landscape 720 / 960 = 0.75 is
// below 1280 / 540, and (1280 - 540 * 0.75) / 2 = 437.5.
INSTANTIATE_TEST_SUITE_P(Cases, LetterboxFit,
                         ::testing::Values(BoxCase{"Exact", {540, 960}, {0, 0}, 1},
                                           BoxCase{"Wide", {1920, 960}, {690, 0}, 1},
                                           BoxCase{"Tall", {540, 1500}, {0, 270}, 1},
                                           BoxCase{"Half", {270, 480}, {0, 0}, 0.5f},
                                           BoxCase{"Landscape", {1280, 720}, {437.5f, 0}, 0.75f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(Letterbox, PointsInTheBarsLieOffTheScreen) {
    const auto box = engine::Letterbox::fit({1920, 960}, {540, 960});
    // The bars are 690 wide, so 100 maps to -590 and 1800 to 1110; points are not clamped to the
    // screen.
    EXPECT_LT(box.windowToScreen({100, 480}).x, 0);
    EXPECT_GT(box.windowToScreen({1800, 480}).x, 540);
}

TEST(Letterbox, AMinimisedWindowMapsEverythingToTheCorner) {
    const auto box = engine::Letterbox::fit({0, 0}, {540, 960});
    // A scale of 0 cannot be divided out again, so a fixed corner is expected for any point.
    EXPECT_EQ(box.scale(), 0);
    EXPECT_EQ(box.windowToScreen({10, 10}), (engine::Vec2{0, 0}));
}

}  // namespace
