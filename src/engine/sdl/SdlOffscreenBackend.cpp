/*
 * Draws frames into a surface in memory and saves them on request. The constructor builds session,
 * surface, renderer and painter in that order, each resting on the one before, and open() hands
 * out a backend whose painter exists.
 */
#include "engine/sdl/SdlOffscreenBackend.h"

#include "engine/sdl/SdlScreen.h"

namespace engine {

std::unique_ptr<SdlOffscreenBackend> SdlOffscreenBackend::open(std::string& error) {
    auto backend = std::make_unique<SdlOffscreenBackend>(error);
    // The painter is made last, so a null one means an earlier step failed and has filled in
    // error.
    if (!backend->painter_) {
        return nullptr;
    }
    return backend;
}

// Zero starts no SDL subsystem: a software renderer on a surface needs no video driver.
SdlOffscreenBackend::SdlOffscreenBackend(std::string& error) : session_(0, error) {
    if (!session_.ok()) {
        return;
    }
    const Vec2 screen = screenSize();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(screen.x), static_cast<int>(screen.y),
                                                  32, SDL_PIXELFORMAT_ARGB8888));
    if (surface_) {
        renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }
    // Catches a failed surface too, since the renderer is then never created.
    if (!renderer_) {
        error = std::string("cannot draw off-screen: ") + SDL_GetError();
        return;
    }
    painter_ = std::make_unique<FrameRenderer>(renderer_.get());
}

void SdlOffscreenBackend::render(World& world) {
    painter_->draw(world);
    // SDL may queue draw calls; with no present here, the flush is what carries them into the
    // surface.
    SDL_RenderFlush(renderer_.get());
    rendered_ = true;
}

bool SdlOffscreenBackend::screenshot(const std::filesystem::path& file) {
    return writeScreenshot(renderer_.get(), rendered_, screenSize(), file);
}

}  // namespace engine
