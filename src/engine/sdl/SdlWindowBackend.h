#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/FixedSteps.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlEventPump.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSession.h"

namespace engine {

// A resizable window in portrait phone proportions. Every frame is drawn into a texture at the size in which
// the window's pixels show the game's screen (never below it), which is then shown letterboxed in the
// window; screenshots read that texture. A frame in which
// nothing on screen changed is neither drawn nor shown. Without a graphics card it draws with SDL's software
// renderer.
class SdlWindowBackend : public WindowBackend {
public:
    static std::unique_ptr<SdlWindowBackend> open(std::string& error);
    explicit SdlWindowBackend(std::string& error);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    // Set as SDL's events arrive: what the next frame must show even if nothing in the game changed.
    struct Redraw {
        bool present = true;     // the window needs its picture again
        bool frameLost = false;  // the frame's texture lost its pixels
    };

    bool headless() const override { return false; }
    float beginFrame(Engine& engine) override;
    int stepsDue() override;
    void render(World& world) override;
    bool takeFrameShown() override { return std::exchange(shownSinceAsked_, false); }
    Audio& audio() override { return *audio_; }
    bool screenshot(const std::filesystem::path& file) override;
    // Full screen at the desktop's own size, the game's screen letterboxed in it as in a window.
    bool setFullScreen(bool full) override;
    bool fullScreen() const override;

    Vec2 windowSize() const override;
    Letterbox letterbox() const override;

private:
    bool ready() const { return frame_ != nullptr && renderer_ != nullptr; }
    // Rests until the next 1/60 s beat.
    void pace();
    // The frame's texture at the size the window's pixels show it (never below the game's screen); false
    // when a new one cannot be made.
    bool fitFrame(int width, int height);

    SdlSession session_;
    sdl::WindowPtr window_;
    sdl::RendererPtr renderer_;
    sdl::TexturePtr frame_;
    float frameScale_ = 0;
    std::unique_ptr<FrameRenderer> painter_;
    std::unique_ptr<Audio> audio_;
    SdlEventPump events_;
    bool vsync_ = false;
    bool software_ = false;
    Uint64 nextFrame_ = 0;
    // A stall of more than a tenth of a second is not made up for.
    FixedSteps steps_{1.0 / 60.0, 6};
    bool presented_ = false;
    bool shownSinceAsked_ = false;
    Redraw redraw_;
    bool rendered_ = false;
    std::string audioNote_;  // why there is no sound, for the log once the engine runs
};

}  // namespace engine
