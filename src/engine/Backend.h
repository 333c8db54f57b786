#pragma once

#include <filesystem>

#include "engine/Audio.h"
#include "engine/Math.h"

namespace engine {

class Engine;
class World;

// What the engine needs from the platform: events into the input queue, the frame's duration, drawing and
// sound.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool headless() const = 0;
    // The game's screen in pixels (the window is letterboxed to it).
    virtual Vec2 screenSize() const { return {540, 960}; }
    // Moves the platform's events into the engine's input and answers the frame's duration in seconds.
    virtual float beginFrame(Engine& engine) = 0;
    // How many frame steps the next turn of the loop plays (only the last one is drawn): headless and
    // off-screen, one; a window rests until its next beat and answers what the real time needs.
    virtual int stepsDue() { return 1; }
    virtual void render(World& world) = 0;
    // Whether a frame was shown since the last question (a backend that shows nothing answers false): a page
    // whose frames stay the same can rest between them.
    virtual bool takeFrameShown() { return false; }
    virtual Audio& audio() = 0;
    // Full screen or a window; false when this backend has no window to change.
    virtual bool setFullScreen(bool /*full*/) { return false; }
    virtual bool fullScreen() const { return false; }
    // Writes the last rendered frame as a PNG file; false when this backend draws nothing.
    virtual bool screenshot(const std::filesystem::path& /*file*/) { return false; }
};

// No window: fixed frame steps of 1/60 s, as fast as the machine runs, and silent audio.
class HeadlessBackend : public Backend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    bool headless() const override { return true; }
    float beginFrame(Engine&) override { return kFrameSeconds; }
    void render(World&) override {}
    Audio& audio() override { return audio_; }

private:
    SilentAudio audio_;
};

}  // namespace engine
