#include "engine/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <iostream>

#include "engine/Engine.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlScreen.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kLongestFrame = 0.1f;  // a stall (a dragged window, a breakpoint) is not a leap in game time

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::open(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server SDL would probe every video driver it knows; say plainly what is missing.
    auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value != nullptr && *value != '\0';
    };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        error = "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
#endif
    // The back key reaches the game on phones; a mouse stays a mouse rather than also becoming a finger.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto backend = std::make_unique<SdlWindowBackend>(error);
    if (!backend->ready()) {
        return nullptr;
    }
    return backend;
}

SdlWindowBackend::SdlWindowBackend(std::string& error) : session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS, error) {
    if (!session_.ok()) {
        return;
    }
    const Vec2 screen = screenSize();
    int width = static_cast<int>(screen.x);
    int height = static_cast<int>(screen.y);
    // On a screen too short for the phone's height, start smaller in the same proportions.
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < height) {
        const float fit = static_cast<float>(usable.h) * 0.9f / screen.y;
        width = static_cast<int>(screen.x * fit);
        height = static_cast<int>(screen.y * fit);
    }
    window_.reset(SDL_CreateWindow("Gearwork", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window_) {
        error = std::string("the window cannot be created: ") + SDL_GetError();
        return;
    }
    SDL_SetWindowMinimumSize(window_.get(), static_cast<int>(screen.x / 4), static_cast<int>(screen.y / 4));
    renderer_.reset(SDL_CreateRenderer(
        window_.get(), -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) {
        renderer_.reset(
            SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!renderer_) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    vsync_ =
        SDL_GetRendererInfo(renderer_.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    frame_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   static_cast<int>(screen.x), static_cast<int>(screen.y)));
    if (!frame_) {
        error = std::string("the renderer cannot draw into a texture: ") + SDL_GetError();
        renderer_.reset();
        return;
    }
    painter_ = std::make_unique<FrameRenderer>(renderer_.get());
    std::string audioError;
    audio_ = SdlAudio::open(audioError);
    if (!audio_) {
        audioNote_ = "no sound device (" + audioError + "); the game plays silently";
        audio_ = std::make_unique<SilentAudio>();
    }
}

float SdlWindowBackend::beginFrame(Engine& engine) {
    if (!audioNote_.empty()) {
        // The player hears nothing and should know why, in one line, with or without --log.
        if (!engine.config().echoLog) {
            std::cerr << "gearwork: " << audioNote_ << '\n';
        }
        engine.log().info(audioNote_);
        audioNote_.clear();
    }
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 now = SDL_GetPerformanceCounter();
    float duration = static_cast<float>(kFrameSeconds);
    if (lastFrame_ != 0) {
        // Without vsync (or while it does not hold frames back, as when minimised) rest until 1/60 s is up.
        const double elapsed = static_cast<double>(now - lastFrame_) / frequency;
        if (elapsed < kFrameSeconds) {
            SDL_Delay(static_cast<Uint32>((kFrameSeconds - elapsed) * 1000.0));
            now = SDL_GetPerformanceCounter();
        }
        duration = std::clamp(static_cast<float>(static_cast<double>(now - lastFrame_) / frequency), 0.0f,
                              kLongestFrame);
    }
    lastFrame_ = now;
    events_.pump(engine, letterbox(), windowSize());
    return duration;
}

void SdlWindowBackend::render(World& world) {
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    painter_->draw(world);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    const Letterbox box =
        Letterbox::fit({static_cast<float>(width), static_cast<float>(height)}, screenSize());
    const SDL_FRect area{box.origin().x, box.origin().y, box.size().x, box.size().y};
    SDL_RenderCopyF(renderer_.get(), frame_.get(), nullptr, &area);
    SDL_RenderPresent(renderer_.get());
    rendered_ = true;
}

bool SdlWindowBackend::screenshot(const std::filesystem::path& file) {
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    const bool written = writeScreenshot(renderer_.get(), rendered_, screenSize(), file);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    return written;
}

Vec2 SdlWindowBackend::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Letterbox SdlWindowBackend::letterbox() const {
    return Letterbox::fit(windowSize(), screenSize());
}

}  // namespace engine
