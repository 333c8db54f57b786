// Whole headless plays of the autoplay bot per second: a target level and an objective level, each play in
// an engine and a data folder of its own.
#include <benchmark/benchmark.h>

#include <string>

#include "bot/AutoplayRun.h"

namespace {

void playRepeatedly(benchmark::State& state, int level) {
    app::PlaySettings settings;
    settings.level = level;
    settings.control = Control::TOUCH;
    settings.assetsDir = GEARWORK_ASSETS_DIR;
    std::uint64_t seed = 1;
    long frames = 0;
    for (auto _ : state) {
        settings.seed = seed++;
        std::string error;
        auto play = app::playLevel(settings, error);
        if (!play) {
            state.SkipWithError(error.c_str());
            return;
        }
        frames += play->frames;
        benchmark::DoNotOptimize(play->score);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["frames/play"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}

// Level 2: a colour level with a score to reach in 20 moves.
void BM_AutoplayTargetLevel(benchmark::State& state) {
    playRepeatedly(state, 2);
}
BENCHMARK(BM_AutoplayTargetLevel)->Unit(benchmark::kMillisecond);

// Level 7: a colour level that asks for five solid gears in 25 moves.
void BM_AutoplayObjectiveLevel(benchmark::State& state) {
    playRepeatedly(state, 7);
}
BENCHMARK(BM_AutoplayObjectiveLevel)->Unit(benchmark::kMillisecond);

}  // namespace
