/*
 * Draws small scenes through the offscreen backend and checks the colours in the resulting
 * picture. The fixture builds a fresh engine; a test adds objects to its world, then frame() steps
 * the engine once, saves a PNG in the run's temporary folder and loads it back. pixelX and pixelY
 * turn scene positions into the pixels to look at, so these checks hold only while the camera
 * keeps its default place and scale. Two parameterised suites cover drawing order and partly
 * filled images, and the closing tests look at what is logged when a screenshot cannot be made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SdlTestSupport.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/ScrollView.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"

using namespace sdl_tests;

namespace {

// The default camera shows 96 pixels per scene unit, centred on the scene's origin.
int pixelX(float sceneX) {
    // The cast drops the fraction: x 1.4 gives 270 + 134.4, so column 404. The picture is 540
    // wide, so x must stay within about -2.8 to 2.8; pixelAt does not check its bounds.
    return static_cast<int>(270 + 96 * sceneX);
}
int pixelY(float sceneY) {
    // Rows count from the top while scene y grows upwards, hence the minus: y 1 is row 384 and y
    // -3 is row 768, still inside the 960 rows.
    return static_cast<int>(480 - 96 * sceneY);
}

// Makes a new square on every call, one scene unit wide and so 96 pixels on screen. White is the
// default because a tint then shows as exactly its own colour.
std::shared_ptr<engine::Sprite> solidSprite(std::uint32_t rgba = 0xffffffff) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "solid";
    sprite->width = 10;
    sprite->height = 10;
    sprite->pixelsPerUnit = 10;  // one scene unit
    sprite->pixels.assign(100, rgba);
    return sprite;
}

class Offscreen : public ::testing::Test {
public:
    // The SDL settings have to be in the environment before the backend is created. If that fails,
    // ASSERT_TRUE leaves run null, and gtest skips the test body after a fatal failure here.
    void SetUp() override {
        useQuietSdl();
        std::string error;
        auto backend = engine::createOffscreenBackend(error);
        ASSERT_TRUE(backend) << error;
        run = std::make_unique<EngineWith>(std::move(backend));
    }

    engine::World& world() { return run->engine->world(); }

    // Returns the renderer so that a case can go on to set its order or disable it. The local
    // handle ends with the call, so the reference relies on the world keeping the object.
    engine::SpriteRenderer& sprite(const std::string& name, engine::Vec3 at, engine::Color tint,
                                   std::shared_ptr<engine::Sprite> image = solidSprite()) {
        auto object = world().createObject(name);
        object->setPosition(at);
        auto& renderer = object->addComponent<engine::SpriteRenderer>();
        renderer.sprite = std::move(image);
        renderer.color = tint;
        return renderer;
    }

    // Steps first, because a screenshot needs a drawn frame; two calls therefore show two
    // successive frames, the second written over the first file. The checks are EXPECT because
    // gtest's ASSERT macros cannot be used in a function that returns a value; after a failed load
    // the caller gets an empty sprite.
    engine::Sprite frame() {
        run->engine->step();
        const auto file = run->dir.path() / "frame.png";
        EXPECT_TRUE(run->engine->backend().screenshot(file));
        std::string error;
        auto image = engine::loadPng(file, error);
        EXPECT_TRUE(image) << error;
        return image ? *image : engine::Sprite{};
    }

    std::unique_ptr<EngineWith> run;
};

const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
constexpr std::uint32_t kBackground = 0x1e2430ff;  // the camera's colour

TEST_F(Offscreen, SpriteShowsAtItsSceneRectangleInItsTint) {
    sprite("gear", {1, 1, 0}, kRed);
    const auto image = frame();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);
    EXPECT_EQ(pixelAt(image, pixelX(1), pixelY(1)), 0xff0000ffu);
    // The square spans 0.5 to 1.5 on both axes, so this point lies 0.1 units, about ten pixels,
    // inside its lower right corner, and x 1.6 lies as far outside. Together they check the size
    // as well as the place.
    EXPECT_EQ(pixelAt(image, pixelX(1.4f), pixelY(0.6f)), 0xff0000ffu) << "inside the one-unit square";
    EXPECT_EQ(pixelAt(image, pixelX(1.6f), pixelY(1)), kBackground) << "beyond its right edge";
    EXPECT_EQ(pixelAt(image, pixelX(0), pixelY(0)), kBackground);
}

TEST_F(Offscreen, HiddenDisabledAndInactiveSpritesAreNotDrawn) {
    // Three separate reasons not to draw, each at its own x so that a failure tells which one
    // broke: a disabled renderer at 0, an inactive object at 1 and a tint with zero alpha at -1.
    sprite("hidden", {0, 0, 0}, kRed).setEnabled(false);
    auto& inactive = sprite("inactive", {1, 0, 0}, kGreen);
    inactive.object().setActive(false);
    sprite("transparent", {-1, 0, 0}, {0, 0, 1, 0});
    const auto image = frame();
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        EXPECT_EQ(pixelAt(image, pixelX(x), pixelY(0)), kBackground) << "at x " << x;
    }
}

struct OrderCase {
    // Becomes the test's name suffix, so it must be unique in the suite and hold only characters
    // gtest accepts in names.
    const char* name;
    // A function rather than a ready scene, because the cases are made before any fixture or world
    // exists.
    std::function<void(Offscreen&, engine::World&)> build;
    std::uint32_t expectedAtCentre;
};

class DrawOrder : public Offscreen, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrder, TopmostThingShowsAtTheCentre) {
    GetParam().build(*this, world());
    // The centre pixel is scene point (0, 0), where the things in a case overlap, so its colour
    // names the one drawn last.
    EXPECT_EQ(pixelAt(frame(), 270, 480), GetParam().expectedAtCentre);
}

// Sets no size, so the drawing order cases rely on the widget's default size covering the centre.
// A null parent makes a widget outside any canvas, as the fill tests use it.
engine::Image& image(engine::World& world, const std::string& name, engine::SceneObject* parent,
                     engine::Color colour) {
    auto object = world.createObject(name, parent);
    auto& widget = object->addComponent<engine::Image>();
    widget.color = colour;
    return widget;
}

// Apart from LaterSpriteOnTopAtEqualOrder, the expected winner is created first. Drawing simply in
// order of creation would then give the wrong colour, so a pass shows that the rule named by the
// case decides.
INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrder,
    ::testing::Values(OrderCase{"NearerSpriteOverFurther",
                                [](Offscreen& scene, engine::World&) {
                                    // The smaller z is the nearer one: -1 covers 2.
                                    scene.sprite("near", {0, 0, -1}, kRed);
                                    scene.sprite("far", {0, 0, 2}, kGreen);
                                },
                                0xff0000ff},
                      OrderCase{"HigherSortingOrderOnTopAtOneDepth",
                                [](Offscreen& scene, engine::World&) {
                                    scene.sprite("top", {0, 0, 0}, kRed).sortingOrder = 2;
                                    scene.sprite("below", {0, 0, 0}, kGreen).sortingOrder = 1;
                                },
                                0xff0000ff},
                      OrderCase{"LaterSpriteOnTopAtEqualOrder",
                                [](Offscreen& scene, engine::World&) {
                                    // Depth and sorting order are equal here, which leaves only
                                    // the order of creation to decide.
                                    scene.sprite("first", {0, 0, 0}, kRed);
                                    scene.sprite("second", {0, 0, 0}, kGreen);
                                },
                                0x00ff00ff},
                      OrderCase{"CanvasWidgetOverTheNearestSprite",
                                [](Offscreen& scene, engine::World& world) {
                                    auto canvas = world.createObject("Canvas");
                                    canvas->addComponent<engine::Canvas>();
                                    image(world, "panel", canvas.get(), kBlue);
                                    // This sprite is nearer, created later and has a sorting order
                                    // of 100, and the widget must still cover it.
                                    scene.sprite("near", {0, 0, -5}, kRed).sortingOrder = 100;
                                },
                                0x0000ffff},
                      OrderCase{"HigherCanvasOrderOnTop",
                                [](Offscreen&, engine::World& world) {
                                    auto top = world.createObject("Top");
                                    top->addComponent<engine::Canvas>().sortingOrder = 5;
                                    image(world, "popup", top.get(), kRed);
                                    auto below = world.createObject("Below");
                                    below->addComponent<engine::Canvas>().sortingOrder = 1;
                                    image(world, "hud", below.get(), kGreen);
                                },
                                0xff0000ff}),
    [](const auto& test) { return std::string(test.param.name); });

struct FillCase {
    const char* name;
    engine::Image::FillOrigin origin;
    float amount;
    // Which quarters of the image show: top-left, top-right, bottom-left, bottom-right.
    bool topLeft, topRight, bottomLeft, bottomRight;
};

class ImageFill : public Offscreen, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, ShowsOnlyItsShare) {
    auto& bar = image(world(), "bar", nullptr, kRed);
    bar.size = {2, 2};
    bar.fillOrigin = GetParam().origin;
    bar.fillAmount = GetParam().amount;
    const auto shot = frame();
    // The bar is two units wide and high around the origin, so the points at 0.5 and -0.5 are the
    // middles of its quarters. They lie 48 pixels from a half-way fill edge, where rounding cannot
    // matter.
    auto filled = [&](float x, float y) { return pixelAt(shot, pixelX(x), pixelY(y)) == 0xff0000ffu; };
    EXPECT_EQ(filled(-0.5f, 0.5f), GetParam().topLeft);
    EXPECT_EQ(filled(0.5f, 0.5f), GetParam().topRight);
    EXPECT_EQ(filled(-0.5f, -0.5f), GetParam().bottomLeft);
    EXPECT_EQ(filled(0.5f, -0.5f), GetParam().bottomRight);
}

using Origin = engine::Image::FillOrigin;
// Amounts outside 0 to 1 are covered too: 3 must act as 1. NAN needs its own case because it
// compares false with every bound, so a plain clamp can let it through; it must count as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFill,
    ::testing::Values(FillCase{"Full", Origin::Left, 1, true, true, true, true},
                      FillCase{"HalfFromLeft", Origin::Left, 0.5f, true, false, true, false},
                      FillCase{"HalfFromBottom", Origin::Bottom, 0.5f, false, false, true, true},
                      FillCase{"Empty", Origin::Left, 0, false, false, false, false},
                      FillCase{"BeyondFullIsFull", Origin::Bottom, 3, true, true, true, true},
                      FillCase{"NotANumberIsEmpty", Origin::Left, NAN, false, false, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Offscreen, ButtonThatTakesNoClicksIsGreyed) {
    auto make = [&](const char* name, float x, bool interactable) {
        auto object = world().createObject(name);
        object->setPosition({x, 0, 0});
        auto& button = object->addComponent<engine::Button>();
        button.color = kRed;
        button.interactable = interactable;
    };
    make("live", -1, true);
    make("off", 1, false);
    const auto shot = frame();
    const std::uint32_t live = pixelAt(shot, pixelX(-1), pixelY(0));
    const std::uint32_t off = pixelAt(shot, pixelX(1), pixelY(0));
    EXPECT_EQ(live, 0xff0000ffu);
    EXPECT_NE(off, live);
    // Pure red would differ by 255 between these channels. A grey has them nearly equal, and 40
    // leaves room for a slight tint.
    EXPECT_LT(std::abs(red(off) - green(off)), 40) << "grey, not red: " << std::hex << off;
}

TEST_F(Offscreen, ScrollViewClipsItsContentToTheViewport) {
    auto viewport = world().createObject("List");
    auto& scroll = viewport->addComponent<engine::ScrollView>();
    scroll.size = {2, 2};
    auto content = viewport->createChild("Content");
    scroll.content = content;
    // The viewport spans y -1 to 1. The first row spans 0.3 to 1.3 and so crosses its upper edge;
    // the second spans -3.5 to -2.5 and lies wholly below it.
    for (float y : {0.8f, -3.0f}) {
        auto row = content->createChild("Row");
        row->setLocalPosition({0, y, 0});
        auto& renderer = row->addComponent<engine::SpriteRenderer>();
        renderer.sprite = solidSprite();
        renderer.color = kGreen;
    }
    const auto shot = frame();
    EXPECT_EQ(pixelAt(shot, pixelX(0), pixelY(0.6f)), 0x00ff00ffu)
        << "the part of the row inside the viewport";
    // The row itself covers y 1.2, so background here can only come from clipping.
    EXPECT_EQ(pixelAt(shot, pixelX(0), pixelY(1.2f)), kBackground) << "the part above it";
    EXPECT_EQ(pixelAt(shot, pixelX(0), pixelY(-3)), kBackground);
}

TEST_F(Offscreen, LabelDrawsItsTextInItsColourAndNothingWhenEmpty) {
    auto object = world().createObject("Score");
    auto& label = object->addComponent<engine::Label>();
    label.text = "8888";
    label.fontSize = 1;
    label.size = {4, 1.2f};
    label.color = kGreen;
    // Counts within the label's own 4 by 1.2 box: columns 78 up to 462, rows 422 up to 537. The
    // background has green 36, far below the threshold of 200, so an empty label counts zero.
    auto countGreen = [&](const engine::Sprite& shot) {
        int count = 0;
        for (int y = pixelY(0.6f); y < pixelY(-0.6f); ++y) {
            for (int x = pixelX(-2); x < pixelX(2); ++x) {
                const auto p = pixelAt(shot, x, y);
                count += green(p) > 200 && red(p) < 80 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(countGreen(frame()), 500);
    // Clearing the text of the same label also shows that nothing of the earlier frame stays
    // behind.
    label.text.clear();
    EXPECT_EQ(countGreen(frame()), 0);
}

TEST_F(Offscreen, ParticleBurstShowsWhilePlayingOnly) {
    auto object = world().createObject("Burst");
    auto& burst = object->addComponent<engine::ParticleEffect>();
    burst.color = kBlue;
    burst.duration = 0.5f;
    // Searches the whole picture, since the test does not fix where particles fly. The
    // background's blue is 48 and cannot reach 150.
    auto countBlue = [](const engine::Sprite& shot) {
        int count = 0;
        for (auto p : shot.pixels) {
            count += blue(p) > 150 && red(p) < 60 ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(countBlue(frame()), 20);
    // These steps must outlast the half-second burst. The assertion after them makes sure it has
    // ended, so that the zero count below means something.
    run->engine->run(40);
    ASSERT_FALSE(burst.playing());
    EXPECT_EQ(countBlue(frame()), 0);
}

TEST_F(Offscreen, MalformedSpriteIsReportedOnceAndTheRestIsDrawn) {
    auto broken = solidSprite();
    broken->name = "broken";
    // Seven pixels cannot fill 10 by 10, so drawing this sprite as it stands would read past the
    // end of its data.
    broken->pixels.resize(7);
    sprite("bad", {-1, 0, 0}, kRed, broken);
    sprite("good", {1, 0, 0}, kGreen);
    // Two frames are drawn on purpose: a report made on each frame would be counted twice below.
    frame();
    const auto shot = frame();
    EXPECT_EQ(pixelAt(shot, pixelX(1), pixelY(0)), 0x00ff00ffu);
    EXPECT_EQ(pixelAt(shot, pixelX(-1), pixelY(0)), kBackground);
    EXPECT_EQ(run->engine->log().count("sprite \"broken\" is not drawn: 10 x 10 needs 100 pixels, it has 7"),
              1);
}

TEST_F(Offscreen, ScreenshotBeforeAnyFrameFailsWithAReason) {
    EXPECT_FALSE(run->engine->backend().screenshot(run->dir.path() / "none.png"));
    EXPECT_TRUE(logStartsWith(run->engine->log(), "screenshot: no frame has been drawn yet"));
    EXPECT_FALSE(std::filesystem::exists(run->dir.path() / "none.png"));
}

TEST_F(Offscreen, ScreenshotIntoAMissingFolderFailsWithAReason) {
    // With a frame drawn, the failure can only come from the path and not from the lack of a
    // picture.
    run->engine->step();
    EXPECT_FALSE(run->engine->backend().screenshot(run->dir.path() / "no" / "such" / "shot.png"));
    EXPECT_TRUE(logStartsWith(run->engine->log(), "screenshot: cannot write"));
}

}  // namespace
