#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GearTemplates.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "board/NumberGear.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

namespace {

engine::EngineConfig benchConfig() {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "gearwork-bench";
    config.seed = 7;
    return config;
}

bool quiet(engine::World& world) {
    auto mode = world.findComponent<ObjectiveGamePlayMode>();
    if (!mode || !mode->canClick) {
        return false;
    }
    for (auto& view : world.findComponents<GearView>(true)) {
        if (view->isAnimating()) {
            return false;
        }
    }
    return true;
}

// The seconds the engine's frames took, without the looks at the board in between (a walk of the whole scene
// that the game itself never makes).
double stepUntilQuiet(engine::Engine& engine) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    auto step = [&] {
        const auto begin = Clock::now();
        engine.step();
        spent += Clock::now() - begin;
    };
    for (int frame = 0; frame < 2000 && !quiet(engine.world()); ++frame) {
        step();
    }
    step();
    return std::chrono::duration<double>(spent).count();
}

// A board where no neighbours share a number, but for two nines in the bottom row and a third at (4, 5).
void layOut(BoardController& controller) {
    controller.clearAll();
    auto owner = controller.ref<BoardController>();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            int number = (row + 2 * column) % 7;
            if ((row == 0 && column < 2) || (row == 4 && column == 5)) {
                number = 9;
            }
            auto gear = NumberGear::create(owner, number, loadGearSprite(1 + (row + column) % 6));
            gear->setPosition({static_cast<float>(row), static_cast<float>(column)});
            controller.setGear(row, column, gear);
        }
    }
}

// One accepted swap of a number level, from the second pick until the board has settled again: removal,
// falls, refill, every scan and any cascade the refill brings, stepped frame by frame.
void BM_AcceptedSwapWithCascade(benchmark::State& state) {
    engine::Engine engine(benchConfig());
    app::registerGearTemplates(engine.resources());
    LevelManager::levelType = LevelType::NUMBER_MATCH;
    LevelManager::levelMode = LevelMode::OBJECTIVE_MODE;
    auto objective = std::make_shared<Objective>();
    objective->setGearSpecificTarget(
        std::make_shared<Objective::GearTargets>(Objective::GearTargets{{GearType::COLOR_CHANGE_GEAR, 99}}));
    auto& mode = engine.world().createObject("IGamePlayMode")->addComponent<ObjectiveGamePlayMode>();
    mode.setObjective(objective, Control::TOUCH);
    mode.initGamePlay();
    stepUntilQuiet(engine);
    BoardController& controller = *mode.boardController;

    for (auto _ : state) {
        state.PauseTiming();
        layOut(controller);
        stepUntilQuiet(engine);
        mode.onGearSelected(controller, controller.GetGear(0, 2));
        state.ResumeTiming();

        const auto begin = std::chrono::steady_clock::now();
        mode.onGearSelected(controller, controller.GetGear(4, 5));
        const double pick = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(pick + stepUntilQuiet(engine));
    }
}
BENCHMARK(BM_AcceptedSwapWithCascade)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
