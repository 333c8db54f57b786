/*
 * Moves images between PNG files and the engine's sprites of 32-bit RGBA words. Loading goes
 * through two SDL surfaces, one as decoded and one converted to the engine's pixel layout, before
 * the rows are copied into the sprite. Saving wraps the sprite's own pixels in a surface, encodes
 * that into a string and hands the string to writeOutputFile. Both directions put the reason for a
 * failure in the error text and leave that text alone on success.
 */
#include "engine/sdl/PngFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/OutputFile.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

std::optional<Sprite> loadPng(const std::filesystem::path& file, std::string& error) {
    sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        error = "cannot read " + file.string() + ": " + IMG_GetError();
        return std::nullopt;
    }
    // RGBA8888 keeps each pixel as 0xRRGGBBAA in a 32-bit word, the engine's own layout.
    sdl::SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA8888, 0));
    if (!rgba) {
        error = "cannot convert " + file.string() + ": " + SDL_GetError();
        return std::nullopt;
    }
    Sprite sprite;
    sprite.name = file.filename().string();
    sprite.width = rgba->w;
    sprite.height = rgba->h;
    sprite.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba.get());
    const auto* bytes = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may exceed width * 4: three pixels
        // fill 12 bytes, yet the next row may start further on. The sprite's rows are packed with
        // no gap.
        SDL_memcpy(&sprite.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w)],
                   bytes + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                   static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba.get());
    return sprite;
}

bool savePng(const Sprite& image, const std::filesystem::path& file, std::string& error) {
    // Negative sides count as 0, so the cast to an unsigned size cannot turn -1 into a huge
    // number. A 4 by 3 image must hold exactly 12 pixels, since the surface reads them straight
    // from the vector without a copy.
    const auto needed = static_cast<std::size_t>(std::max(image.width, 0)) *
                        static_cast<std::size_t>(std::max(image.height, 0));
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != needed) {
        error = "the image to write is empty or its pixels do not match its size";
        return false;
    }
    // SDL only reads the pixels here, though its signature asks for writable memory.
    sdl::SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(image.pixels.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA8888));
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    // Encoded in memory first: the file is then written by code that checks every byte reached it.
    std::string encoded;
    SDL_RWops* memory = SDL_AllocRW();
    if (memory == nullptr) {
        error = SDL_GetError();
        return false;
    }
    memory->type = SDL_RWOPS_UNKNOWN;
    memory->hidden.unknown.data1 = &encoded;
    memory->size = [](SDL_RWops* rw) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    // Writes only append, so a seek moves nothing and answers with the end of the string.
    memory->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
    };
    memory->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    // Returning the full count tells SDL that every item was written.
    memory->write = [](SDL_RWops* rw, const void* bytes, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)
            ->append(static_cast<const char*>(bytes), size * count);
        return count;
    };
    // Frees only the stream; the string belongs to savePng and is still needed after encoding.
    memory->close = [](SDL_RWops* rw) -> int {
        SDL_FreeRW(rw);
        return 0;
    };
    // The 1 has SDL_image close the stream itself, so it is not closed again here.
    if (IMG_SavePNG_RW(surface.get(), memory, 1) != 0) {
        error = "cannot encode the image: " + std::string(IMG_GetError());
        return false;
    }
    if (const std::string problem = writeOutputFile(file, encoded); !problem.empty()) {
        error = "cannot write " + file.string() + ": " + problem;
        return false;
    }
    return true;
}

}  // namespace engine
