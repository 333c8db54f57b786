/*
 * Measures a whole engine step, drawing included, on an off-screen backend. The scene is built
 * once, before timing: a grid of sprites and a canvas of labels. Each iteration then rewrites the
 * label texts and steps the engine, so the text assignments are part of the measured time.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"

namespace {

std::shared_ptr<engine::Sprite> gearLikeSprite(int kind) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "bench/" + std::to_string(kind);
    sprite->width = 48;
    sprite->height = 48;
    sprite->pixelsPerUnit = 80;
    // The kind changes only the top byte of the pixel value, from 0x30 for kind 0 to 0xB0 for kind
    // 8, so nine kinds fit without overflow.
    sprite->pixels.assign(48 * 48, 0x3080c0ffu + static_cast<std::uint32_t>(kind) * 0x10000000u);
    return sprite;
}

// One frame of a full board (64 gears, some turning) and a heads-up display of 20 labels whose numbers
// change, drawn off-screen.
void BM_RenderedFrame(benchmark::State& state) {
    std::string error;
    auto backend = engine::createOffscreenBackend(error);
    // Without an off-screen backend the benchmark is reported as skipped, with the reason, before
    // any engine exists.
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "gearwork-render-bench";
    engine::Engine engine(config, std::move(backend));
    std::shared_ptr<engine::Sprite> sprites[9];
    for (int kind = 0; kind < 9; ++kind) {
        sprites[kind] = gearLikeSprite(kind);
    }
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            auto gear = engine.world().createObject("Gear");
            gear->setPosition(
                {-2.08f + 0.6f * static_cast<float>(column), -2.54f + 0.6f * static_cast<float>(row), 0});
            gear->setLocalRotation(static_cast<float>(row * 8 + column) * 7);
            // The nine sprites are shared among the gears. Row 2, column 4 gives 10 % 9, so sprite
            // 1.
            gear->addComponent<engine::SpriteRenderer>().sprite = sprites[(row * 3 + column) % 9];
        }
    }
    auto hud = engine.world().createObject("Hud");
    hud->addComponent<engine::Canvas>();
    std::vector<engine::Label*> labels;
    for (int i = 0; i < 20; ++i) {
        auto object = hud->createChild("Label");
        // Integer division puts labels in pairs on one line, left and right: 0 and 1 at height
        // 4.5, 18 and 19 at 0.9.
        object->setPosition({i % 2 == 0 ? -1.4f : 1.4f, 4.5f - 0.4f * static_cast<float>(i / 2), 0});
        auto& label = object->addComponent<engine::Label>();
        label.size = {2.6f, 0.4f};
        label.fontSize = 0.3f;
        labels.push_back(&label);
    }
    long frame = 0;
    for (auto _ : state) {
        // Most labels keep their text; a score and a clock change every frame, as in play.
        labels[0]->text = "Score " + std::to_string(frame * 10);
        labels[1]->text = std::to_string(frame % 60) + " s";
        // These labels are assigned the same text every frame, so the cost of setting an unchanged
        // text is measured too.
        for (std::size_t i = 2; i < labels.size(); ++i) {
            labels[i]->text = "Label " + std::to_string(i);
        }
        engine.step();
        ++frame;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RenderedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
