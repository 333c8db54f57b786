/*
 * Copies the renderer's current target into a sprite in memory and saves that as a PNG. Each
 * failure goes through one helper that logs it and gives the false to return.
 */
#include "engine/sdl/SdlScreen.h"

#include <string>

#include "engine/Engine.h"
#include "engine/sdl/PngFile.h"

namespace engine {

namespace {

bool fail(const std::string& why) {
    // Without a running engine there is no log, so the reason is dropped and the caller just gets
    // false.
    if (Engine::exists()) {
        Engine::current().log().error("screenshot: " + why);
    }
    return false;
}

}  // namespace

bool writeScreenshot(SDL_Renderer* renderer, bool frameDrawn, Vec2 screenSize,
                     const std::filesystem::path& file) {
    if (!frameDrawn) {
        return fail("no frame has been drawn yet (--frames 0?)");
    }
    Sprite image;
    image.name = file.filename().string();
    image.width = static_cast<int>(screenSize.x);
    image.height = static_cast<int>(screenSize.y);
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // A null rectangle reads the whole target, so the target must be no larger than screenSize or
    // the buffer overruns. RGBA8888 puts red in each value's top byte; a row is four bytes per
    // pixel, so 100 pixels take 400.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA8888, image.pixels.data(),
                             image.width * 4) != 0) {
        return fail(std::string("cannot read the frame: ") + SDL_GetError());
    }
    std::string error;
    if (!savePng(image, file, error)) {
        return fail(error);
    }
    return true;
}

}  // namespace engine
