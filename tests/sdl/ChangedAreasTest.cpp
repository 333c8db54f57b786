/*
 * Checks that redrawing just the changed parts of a frame gives the same pixels as drawing all of
 * it, and that an unchanged frame is skipped. The fixture fills a world with overlapping gears and
 * a score label, and a Painter draws that world into memory where its pixels can be read. One test
 * keeps a Painter through many changing frames and compares it with a new one; the other follows
 * the result of draw. The engine is stepped after a change and before the next draw.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "SdlTestSupport.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/SdlSession.h"

using namespace sdl_tests;

namespace {

// A renderer of its own over a surface in memory.
struct Painter {
    // The order of these members matters: the renderer is built on the surface and the frame on
    // the renderer, and they are destroyed in reverse.
    engine::sdl::SurfacePtr surface{
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
    engine::sdl::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    engine::FrameRenderer frame{renderer.get()};

    bool draw(engine::World& world) {
        const bool changed = frame.draw(world);
        // SDL may hold drawing commands back in a batch. Without the flush, the surface could
        // still lack them when its pixels are read directly.
        SDL_RenderFlush(renderer.get());
        return changed;
    }
    // How many pixels differ from the other's.
    int differences(const Painter& other) const {
        // Both surfaces must have the same size, as this one's width and height bound the loops.
        // The pitch is a row's length in bytes, so dividing by 4 gives the step in 32-bit pixels.
        int count = 0;
        for (int y = 0; y < surface->h; ++y) {
            const auto* mine = static_cast<const std::uint32_t*>(surface->pixels) + y * surface->pitch / 4;
            const auto* theirs =
                static_cast<const std::uint32_t*>(other.surface->pixels) + y * other.surface->pitch / 4;
            for (int x = 0; x < surface->w; ++x) {
                count += mine[x] != theirs[x] ? 1 : 0;
            }
        }
        return count;
    }
};

std::shared_ptr<engine::Sprite> squareSprite(std::uint32_t rgba) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "square";
    sprite->width = 16;
    sprite->height = 16;
    sprite->pixelsPerUnit = 20;
    sprite->pixels.assign(256, rgba);
    // Index i * 17 is row i, column i in rows of 16: for i = 3 it is 51 = 3 * 16 + 3. What lies
    // behind shows through there, so a wrongly redrawn background would be noticed.
    for (int i = 0; i < 16; ++i) {
        sprite->pixels[static_cast<std::size_t>(i * 17)] = 0x00000000;  // a clear diagonal
    }
    return sprite;
}

// A frame drawn where it changed, over many frames of changes, shows exactly what a frame drawn whole shows.
class ChangedAreas : public ::testing::Test {
protected:
    void SetUp() override {
        useQuietSdl();
        std::string error;
        session = std::make_unique<engine::SdlSession>(0, error);
        ASSERT_TRUE(session->ok()) << error;
        for (int i = 0; i < 12; ++i) {
            auto object = world().createObject("Gear" + std::to_string(i));
            // A sprite is 16 / 20 = 0.8 units wide but the gears stand 0.4 apart, so neighbours
            // overlap. Redrawing one gear's area therefore has to bring back parts of others in
            // the right order.
            object->setPosition({-2.0f + 0.4f * static_cast<float>(i),
                                 -1.0f + 0.1f * static_cast<float>(i % 3), static_cast<float>(i % 2)});
            auto& renderer = object->addComponent<engine::SpriteRenderer>();
            // Even gears are opaque and odd ones partly transparent, so painting an odd one twice
            // over the same place would change its colour.
            renderer.sprite = squareSprite(i % 2 == 0 ? 0xd05020ffu : 0x3060d0c0u);
            gears.push_back(&renderer);
        }
        auto hud = world().createObject("Hud");
        hud->addComponent<engine::Canvas>();
        auto scoreObject = hud->createChild("Score");
        scoreObject->setPosition({0, 3, 0});
        score = &scoreObject->addComponent<engine::Label>();
        score->size = {4, 0.6f};
        score->fontSize = 0.4f;
        score->text = "Score 0";
    }

    engine::World& world() { return test.world(); }

    testing_support::TestEngine test;
    std::unique_ptr<engine::SdlSession> session;
    // Plain pointers to components that the world owns; an entry must not be used once its object
    // is destroyed.
    std::vector<engine::SpriteRenderer*> gears;
    engine::Label* score = nullptr;
};

TEST_F(ChangedAreas, DrawnPieceByPieceTheFrameMatchesOneDrawnWhole) {
    Painter incremental;
    // Moves, turns, fades, stretches, rewrites and hides things, all in the same frame, so several
    // changed areas have to be handled together. Gear 11 is left out because it is destroyed
    // halfway.
    const std::vector<std::function<void(int)>> changes{
        [&](int frame) {
            gears[0]->object().setPosition({-2.0f + 0.05f * static_cast<float>(frame), -1, 0});
        },
        [&](int frame) { gears[3]->object().setLocalRotation(static_cast<float>(frame) * 9); },
        [&](int frame) {
            gears[5]->color = {1, 1, 1, frame % 2 == 0 ? 1.0f : 0.3f};
        },
        [&](int frame) {
            gears[7]->object().setLocalScale({1 + 0.1f * static_cast<float>(frame % 5), 1, 1});
        },
        [&](int frame) { score->text = "Score " + std::to_string(frame * 35); },
        [&](int frame) { gears[9]->setEnabled(frame % 3 != 0); },
        [&](int frame) {
            gears[2]->object().setPosition({0.1f * static_cast<float>(frame), 2, 0});
        },
    };
    for (int frame = 0; frame < 24; ++frame) {
        for (const auto& change : changes) {
            change(frame);
        }
        if (frame == 12) {
            // It has been drawn in twelve frames by now, so its old place must be cleared although
            // the object no longer exists to report a change.
            gears[11]->object().destroy();
        }
        test.engine().step();
        incremental.draw(world());
    }
    // A renderer that never saw the frames before draws the same.
    Painter whole;
    // No step comes between the last incremental draw and this one, so both show the same state
    // and not a single pixel may differ.
    whole.draw(world());
    EXPECT_EQ(incremental.differences(whole), 0);
}

TEST_F(ChangedAreas, AnUnchangedFrameIsNotDrawnAndAChangeIs) {
    Painter painter;
    EXPECT_TRUE(painter.draw(world())) << "the first frame";
    test.engine().step();
    EXPECT_FALSE(painter.draw(world())) << "nothing moved";
    score->text = "Score 10";
    test.engine().step();
    EXPECT_TRUE(painter.draw(world()));
    // A change counts for one draw: once the new text has been painted, the next frame is
    // unchanged again.
    test.engine().step();
    EXPECT_FALSE(painter.draw(world()));
    // Nothing in the world changes here, so the draw that follows can only come from the request
    // itself.
    painter.frame.invalidate();
    EXPECT_TRUE(painter.draw(world())) << "asked to draw everything again";
}

}  // namespace
