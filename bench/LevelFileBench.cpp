// The level file read from the assets folder and one level parsed out of it: what every level start costs.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "levels/LevelSetup.h"

namespace {

void BM_LevelFileReadAndParsed(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "gearwork-bench";
    config.assetsDir = GEARWORK_ASSETS_DIR;
    engine::Engine engine(config);
    auto& levels = LevelSetup::getInstance();
    int level = 0;
    for (auto _ : state) {
        levels.reload();
        benchmark::DoNotOptimize(levels.getLevelData(1 + level++ % 30));
    }
    if (!levels.getLevelData(1)) {
        state.SkipWithError("the level file did not read");
    }
    levels.reload();
}
BENCHMARK(BM_LevelFileReadAndParsed)->Unit(benchmark::kMicrosecond);

}  // namespace
