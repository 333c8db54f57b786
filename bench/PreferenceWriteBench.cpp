// One durable preference write: the value is on disk when the call returns (a life lost, a slider moved).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"

namespace {

void BM_DurablePreferenceWrite(benchmark::State& state) {
    engine::EngineConfig config;
    config.dataDir = std::filesystem::temp_directory_path() / "gearwork-bench-prefs";
    engine::Engine engine(config);
    auto& prefs = engine.prefs();
    if (!prefs.isPersistent()) {
        state.SkipWithError("the preference file cannot be used");
        return;
    }
    int value = prefs.getInt("BenchWrite");
    for (auto _ : state) {
        // A new value each time: writing the stored value again is skipped.
        prefs.setInt("BenchWrite", ++value);
    }
}
BENCHMARK(BM_DurablePreferenceWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
