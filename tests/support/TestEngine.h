#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Math.h"

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A headless engine over a fresh data folder, a seeded random and a clock that the test sets. It steps frames
// and plays touches the way a player does: press, move and release at scene points.
class TestEngine {
public:
    static engine::DateTime defaultNow();

    explicit TestEngine(std::uint64_t seed = 1, const std::filesystem::path& dataDir = {});
    ~TestEngine();

    engine::Engine& engine() { return *engine_; }
    engine::World& world();
    engine::Log& log() { return engine_->log(); }
    engine::ManualClock& clock() { return *clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    void step(int frames = 1);
    void stepSeconds(float seconds);
    // Steps until the condition holds; false if it did not within the frame limit.
    bool stepUntil(const std::function<bool()>& condition, int maxFrames = 6000);

    void press(engine::Vec2 scenePoint);
    void move(engine::Vec2 scenePoint);
    void release(engine::Vec2 scenePoint);
    // Press, one frame, release, one frame.
    void tap(engine::Vec2 scenePoint);

private:
    std::unique_ptr<TempDir> ownDir_;
    std::filesystem::path dataDir_;
    engine::ManualClock* clock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
