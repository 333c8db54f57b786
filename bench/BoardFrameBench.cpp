// One engine frame of a level whose 64 gears are all sliding into their cells: the game's heaviest ordinary
// frame of logic (routines, the game-play mode, the move finder), without drawing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/GearTemplates.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

namespace {

engine::EngineConfig benchConfig() {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "gearwork-bench";
    config.seed = 11;
    return config;
}

// Lifts every gear two rows above its cell and lets it slide back down, as after a large removal.
int liftEveryGear(engine::World& world) {
    int sliding = 0;
    for (auto& view : world.findComponents<GearView>(true)) {
        const auto& gear = view->getGear();
        if (!gear) {
            continue;
        }
        const engine::Vec2 cell = gear->getPosition();
        const int row = static_cast<int>(cell.x);
        const int column = static_cast<int>(cell.y);
        view->setPosition(row + 2 > 7 ? 7 : row + 2, column);
        view->shiftDown(row, column);
        ++sliding;
    }
    return sliding;
}

void BM_FrameWithFullBoardSliding(benchmark::State& state) {
    engine::Engine engine(benchConfig());
    app::registerGearTemplates(engine.resources());
    LevelManager::levelType = LevelType::COLOR_MATCH;
    LevelManager::levelMode = LevelMode::TARGET_MODE;
    auto objective = std::make_shared<Objective>();
    objective->setScoreToReach(1000000);
    auto& mode = engine.world().createObject("IGamePlayMode")->addComponent<ObjectiveGamePlayMode>();
    mode.setObjective(objective, Control::TOUCH);
    mode.initGamePlay();
    for (int frame = 0; frame < 300; ++frame) {
        engine.step();
    }

    int frame = 0;
    int sliding = 0;
    for (auto _ : state) {
        // A slide takes half a second (30 frames); a new one starts before the last ends.
        if (frame++ % 25 == 0) {
            state.PauseTiming();
            sliding = liftEveryGear(engine.world());
            state.ResumeTiming();
        }
        engine.step();
    }
    state.counters["slidingGears"] = sliding;
}
BENCHMARK(BM_FrameWithFullBoardSliding)->Unit(benchmark::kMicrosecond);

}  // namespace
