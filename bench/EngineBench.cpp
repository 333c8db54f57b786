/*
 * Times one engine frame while many scene objects each run a coroutine that moves them. The
 * benchmark argument sets the object count, and one untimed step precedes the measured loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace {

// A component that does what gear views do most: a routine that moves its object a little every frame.
struct Wobbler : engine::Component {
    engine::Routine wobble() {
        // The loop has no exit, so every object still has a routine to resume in each timed frame.
        for (float t = 0;; t += 0.01f) {
            object().setLocalPosition({t, -t, 0});
            co_await engine::wait::nextFrame();
        }
    }
    void onStart() override { startRoutine(wobble()); }
};

engine::EngineConfig benchConfig() {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "gearwork-bench";
    return config;
}

void BM_FrameWithRoutines(benchmark::State& state) {
    engine::Engine engine(benchConfig());
    for (int i = 0; i < state.range(0); ++i) {
        engine.world().createObject("Gear" + std::to_string(i))->addComponent<Wobbler>();
    }
    engine.step();
    for (auto _ : state) {
        engine.step();
    }
    // An item is one object in one frame: 100 objects over 50 iterations count as 5000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRoutines)->Arg(100);

}  // namespace
