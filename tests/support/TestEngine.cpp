/*
 * Runs the real engine frame by frame under a test's control. Each TestEngine gets a data folder,
 * its own or one passed in, a seed and a manual clock, and hooks the level session into
 * LevelManager's static starter. Touches are queued as pointer events and take effect when a frame
 * is stepped, so input and stepping alternate.
 */
#include "support/TestEngine.h"

#include <unistd.h>
#include <atomic>
#include <cmath>
#include <random>

#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "levels/LevelManager.h"
#include "session/LevelSession.h"

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test programs apart, and the counter separates folders within
    // one process.
    path_ = std::filesystem::temp_directory_path() /
            ("gearwork-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder of this name behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

engine::DateTime TestEngine::defaultNow() {
    return *engine::DateTime::fromCivil(2026, 6, 1, 12, 0, 0);
}

TestEngine::TestEngine(std::uint64_t seed, const std::filesystem::path& dataDir) {
    // A caller that passes a folder keeps ownership of it, so a second engine can open the same
    // data after the first has gone.
    if (dataDir.empty()) {
        ownDir_ = std::make_unique<TempDir>();
        dataDir_ = ownDir_->path();
    } else {
        dataDir_ = dataDir;
    }
    engine::EngineConfig config;
    config.dataDir = dataDir_;
    config.assetsDir = GEARWORK_ASSETS_DIR;
    config.seed = seed;
    engine_ = std::make_unique<engine::Engine>(config);
    auto clock = std::make_unique<engine::ManualClock>(defaultNow());
    // The engine takes ownership of the clock; this raw pointer stays behind so that tests can set
    // the time.
    clock_ = clock.get();
    engine_->setClock(std::move(clock));
    // As the game does: the launcher starts a level through the level session.
    LevelManager::starter = &LevelSession::startFromLauncher;
}

// engine_ is declared last and therefore destroyed first, before ownDir_ deletes the folder the
// engine was using.
TestEngine::~TestEngine() = default;

engine::World& TestEngine::world() {
    return engine_->world();
}

void TestEngine::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine_->step();
    }
}

void TestEngine::stepSeconds(float seconds) {
    // Rounds up to whole frames at 60 a second. The small subtraction keeps float error from
    // adding a frame: 0.6 s gives 36, while 0.01 s still gives 1.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
    step(frames);
}

bool TestEngine::stepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        engine_->step();
    }
    // Checks once more, so a condition that comes true in the very last frame counts.
    return condition();
}

void TestEngine::press(engine::Vec2 scenePoint) {
    engine_->input().queuePointer({engine::PointerEvent::Type::Press, {}, scenePoint});
}

void TestEngine::move(engine::Vec2 scenePoint) {
    engine_->input().queuePointer({engine::PointerEvent::Type::Move, {}, scenePoint});
}

void TestEngine::release(engine::Vec2 scenePoint) {
    engine_->input().queuePointer({engine::PointerEvent::Type::Release, {}, scenePoint});
}

void TestEngine::tap(engine::Vec2 scenePoint) {
    press(scenePoint);
    step();
    release(scenePoint);
    step();
}

}  // namespace testing_support
