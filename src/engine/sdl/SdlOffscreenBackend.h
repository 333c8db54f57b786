#pragma once

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/sdl/FrameRenderer.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlSession.h"

namespace engine {

// Draws into a surface in memory with SDL's software renderer; needs no display. Frames are fixed steps, as
// in the headless backend, so that a screenshot of frame N shows the same game every run.
class SdlOffscreenBackend : public Backend {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    static std::unique_ptr<SdlOffscreenBackend> open(std::string& error);
    explicit SdlOffscreenBackend(std::string& error);

    bool headless() const override { return true; }
    float beginFrame(Engine&) override { return kFrameSeconds; }
    void render(World& world) override;
    Audio& audio() override { return audio_; }
    bool screenshot(const std::filesystem::path& file) override;

private:
    SdlSession session_;
    sdl::SurfacePtr surface_;
    sdl::RendererPtr renderer_;
    std::unique_ptr<FrameRenderer> painter_;
    SilentAudio audio_;
    bool rendered_ = false;
};

}  // namespace engine
