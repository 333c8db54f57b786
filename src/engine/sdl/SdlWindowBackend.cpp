#include "engine/sdl/SdlWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "engine/Engine.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlScreen.h"

namespace engine {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool set(const char* name) {
    const char* value = SDL_getenv(name);
    return value != nullptr && *value != '\0';
}

// Whether the machine draws with a graphics card. Without one, GL is a software rasteriser (llvmpipe) that
// costs several times what SDL's own software renderer does, and tens of megabytes more.
bool hasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (const char* software = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); software != nullptr && *software == '1') {
        return false;
    }
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored)) {
        if (entry.path().filename().string().starts_with("renderD") &&
            ::access(entry.path().c_str(), R_OK | W_OK) == 0) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

sdl::RendererPtr createRenderer(SDL_Window* window) {
    // A renderer the player chose (SDL_RENDER_DRIVER) is SDL's to pick.
    if (!set("SDL_RENDER_DRIVER") && !hasGpu()) {
        // Drawn into the window's own pixels, not through GL behind SDL's back.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        if (sdl::RendererPtr software{
                SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)}) {
            return software;
        }
    }
    sdl::RendererPtr renderer{SDL_CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE)};
    if (!renderer) {
        renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    return renderer;
}

// Called by SDL as each event arrives: the window shows again what it showed, or the renderer lost its
// textures' pixels.
int watchRedraws(void* backend, SDL_Event* event) {
    auto& redraw = *static_cast<SdlWindowBackend::Redraw*>(backend);
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
        redraw.frameLost = true;
    } else if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                redraw.present = true;
                break;
            default:
                break;
        }
    }
    return 1;
}

}  // namespace

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::open(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server SDL would probe every video driver it knows; say plainly what is missing.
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

SdlWindowBackend::SdlWindowBackend(std::string& error)
    : session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER, error) {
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
    renderer_ = createRenderer(window_.get());
    if (!renderer_) {
        error = std::string("no renderer for the window: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    const bool known = SDL_GetRendererInfo(renderer_.get(), &info) == 0;
    vsync_ = known && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    painter_ = std::make_unique<FrameRenderer>(renderer_.get());
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &outputWidth, &outputHeight);
    if (!fitFrame(outputWidth, outputHeight)) {
        error = std::string("the renderer cannot draw into a texture: ") + SDL_GetError();
        painter_.reset();
        renderer_.reset();
        return;
    }
    SDL_AddEventWatch(watchRedraws, &redraw_);
    std::string audioError;
    audio_ = SdlAudio::open(audioError);
    if (!audio_) {
        audioNote_ = "no sound device (" + audioError + "); the game plays silently";
        audio_ = std::make_unique<SilentAudio>();
    }
}

SdlWindowBackend::~SdlWindowBackend() {
    if (painter_) {
        SDL_DelEventWatch(watchRedraws, &redraw_);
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
    events_.pump(engine, letterbox(), windowSize());
    // Game time goes in fixed steps, as headless, so that a recorded play replays the same anywhere; the
    // frames are paced to the display, and a late one plays the steps that real time needs.
    return static_cast<float>(kFrameSeconds);
}

bool SdlWindowBackend::setFullScreen(bool full) {
    if (!window_ || full == fullScreen()) {
        return window_ != nullptr;
    }
    if (SDL_SetWindowFullscreen(window_.get(), full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        if (Engine::exists()) {
            Engine::current().log().warning(std::string("full screen cannot be set: ") + SDL_GetError());
        }
        return false;
    }
    redraw_.present = true;
    return true;
}

bool SdlWindowBackend::fullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int SdlWindowBackend::stepsDue() {
#ifndef __EMSCRIPTEN__
    pace();  // in a page the browser's animation callback is the beat
#endif
    const auto now =
        static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    return steps_.due(now);
}

void SdlWindowBackend::pace() {
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<Uint64>(frequency * kFrameSeconds);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (nextFrame_ == 0 || now > nextFrame_ + period) {
        // The first frame, or one that came late (a dragged window, a breakpoint): start the beat again.
        nextFrame_ = now + period;
        return;
    }
    if (vsync_ && presented_ && now + period / 4 >= nextFrame_) {
        // The display held the last frame back until its refresh (a vsync that does not, as on a virtual
        // display, leaves the frame early and it rests below).
        nextFrame_ = now + period;
        return;
    }
    // An unchanged frame is not shown, so nothing else holds it back: it rests until its time is up (to the
    // millisecond; the beat itself keeps its exact pace).
    if (now < nextFrame_) {
        SDL_Delay(static_cast<Uint32>(static_cast<double>(nextFrame_ - now) * 1000.0 / frequency));
    }
    nextFrame_ += period;
}

bool SdlWindowBackend::fitFrame(int width, int height) {
    const Vec2 screen = screenSize();
    // Never below the game's own size: a small window shows the frame scaled down, as screenshots expect.
    const float scale = std::max(
        1.0f, Letterbox::fit({static_cast<float>(width), static_cast<float>(height)}, screen).scale());
    if (frame_ && scale == frameScale_) {
        return true;
    }
    sdl::TexturePtr frame{SDL_CreateTexture(
        renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
        static_cast<int>(std::lround(screen.x * scale)), static_cast<int>(std::lround(screen.y * scale)))};
    if (!frame) {
        return false;  // the last frame's size stays
    }
    // The frame covers what it is copied onto: a plain copy, not a blend of every pixel.
    SDL_SetTextureBlendMode(frame.get(), SDL_BLENDMODE_NONE);
    frame_ = std::move(frame);
    frameScale_ = scale;
    painter_->setPixelScale(scale);
    redraw_.present = true;
    return true;
}

void SdlWindowBackend::render(World& world) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    fitFrame(width, height);
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    if (redraw_.frameLost) {
        redraw_.frameLost = false;
        painter_->invalidate();
    }
    const bool changed = painter_->draw(world);
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    rendered_ = true;
    presented_ = changed || redraw_.present;
    if (!presented_) {
        return;
    }
    shownSinceAsked_ = true;
    const bool whole = redraw_.present;
    redraw_.present = false;
    int frameWidth = 0;
    int frameHeight = 0;
    SDL_QueryTexture(frame_.get(), nullptr, nullptr, &frameWidth, &frameHeight);
    const Letterbox box =
        Letterbox::fit({static_cast<float>(width), static_cast<float>(height)}, screenSize());
    SDL_FRect area{box.origin().x, box.origin().y, box.size().x, box.size().y};
    // Drawn at the window's own pixel size: copied pixel for pixel, at whole pixels.
    if (std::abs(area.w - static_cast<float>(frameWidth)) < 1 &&
        std::abs(area.h - static_cast<float>(frameHeight)) < 1) {
        area = {std::floor(area.x), std::floor(area.y), static_cast<float>(frameWidth),
                static_cast<float>(frameHeight)};
    }
    const bool oneToOne = area.w == static_cast<float>(frameWidth) &&
                          area.h == static_cast<float>(frameHeight) && area.x == std::floor(area.x) &&
                          area.y == std::floor(area.y);
    if (software_ && oneToOne && !whole) {
        // The window's pixels stay as they were shown; only the changed areas are copied again.
        for (const SDL_Rect& part : painter_->changedAreas()) {
            const SDL_Rect onWindow{part.x + static_cast<int>(area.x), part.y + static_cast<int>(area.y),
                                    part.w, part.h};
            SDL_RenderCopy(renderer_.get(), frame_.get(), &part, &onWindow);
        }
        SDL_RenderPresent(renderer_.get());
        return;
    }
    if (area.x > 0 || area.y > 0 || area.w < static_cast<float>(width) ||
        area.h < static_cast<float>(height)) {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer_.get());  // the bars beside the game's screen
    }
    SDL_RenderCopyF(renderer_.get(), frame_.get(), nullptr, &area);
    SDL_RenderPresent(renderer_.get());
}

bool SdlWindowBackend::screenshot(const std::filesystem::path& file) {
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    int width = 0;
    int height = 0;
    SDL_QueryTexture(frame_.get(), nullptr, nullptr, &width, &height);
    const bool written = writeScreenshot(renderer_.get(), rendered_,
                                         {static_cast<float>(width), static_cast<float>(height)}, file);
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
