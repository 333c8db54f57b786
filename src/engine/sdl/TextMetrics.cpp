/*
 * Measures a text by rendering it off screen with SDL_ttf and reading the size of the surface.
 * measure answers from the sizes it has kept, and otherwise has Fonts::font supply the face for
 * that height and weight. A failure is kept nowhere, so the next call tries again. The constructor
 * starts SDL_ttf if it is not yet running, and only then does the destructor stop it.
 */
#include "engine/sdl/TextMetrics.h"

#include "engine/sdl/FontLookup.h"
#include "engine/sdl/SdlHandles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace engine {

namespace {

// As the text cache draws: DejaVu Sans is 1.2 times as tall per line as its point size.
constexpr float kLineHeightPerPoint = 1.2f;
// Equal to the text cache's limit: were the two to differ, taller labels would be measured at
// another size than the one drawn.
constexpr int kMaxPixelHeight = 256;

}  // namespace

struct TextMetrics::Fonts {
    std::filesystem::path dir;
    // True only when this object's own TTF_Init succeeded, so that a library started elsewhere is
    // not shut down here.
    bool startedTtf = false;
    std::map<std::pair<int, bool>, sdl::FontPtr> open;
    std::map<std::tuple<std::string, int, bool, int>, Size> sizes;

    TTF_Font* font(int pixelHeight, bool bold);
};

TextMetrics::TextMetrics(std::filesystem::path fontDir) : fonts_(std::make_unique<Fonts>()) {
    fonts_->dir = std::move(fontDir);
    if (TTF_WasInit() == 0) {
        fonts_->startedTtf = TTF_Init() == 0;
    }
}

TextMetrics::~TextMetrics() {
    // Copied out first because the flag lives in the object that reset destroys. The faces must be
    // closed before TTF_Quit, as SDL_ttf does not allow closing a font after it.
    const bool started = fonts_->startedTtf;
    fonts_.reset();
    if (started) {
        TTF_Quit();
    }
}

std::filesystem::path TextMetrics::defaultFontDir() {
    // The folder of the face the window draws with, so that measured and drawn texts agree.
    const auto file = findFontFile(false);
    return file ? file->parent_path() : std::filesystem::path("/usr/share/fonts/truetype/dejavu");
}

TTF_Font* TextMetrics::Fonts::font(int pixelHeight, bool bold) {
    auto found = open.find({pixelHeight, bold});
    if (found != open.end()) {
        return found->second.get();
    }
    // The file names are fixed, so the folder must hold faces under these names; another font in
    // it is not picked up.
    const auto file = dir / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    const int points =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / kLineHeightPerPoint)));
    sdl::FontPtr opened(TTF_OpenFont(file.c_str(), points));
    if (!opened) {
        return nullptr;
    }
    return open.emplace(std::pair{pixelHeight, bold}, std::move(opened)).first->second.get();
}

std::optional<TextMetrics::Size> TextMetrics::measure(const std::string& text, int pixelHeight, bool bold,
                                                      Label::Alignment alignment) {
    if (text.empty() || pixelHeight < 1) {
        return std::nullopt;
    }
    // Clamped before the key is built, so heights of 300 and 400 share the entry for 256.
    pixelHeight = std::min(pixelHeight, kMaxPixelHeight);
    const std::tuple key{text, pixelHeight, bold, static_cast<int>(alignment)};
    if (auto found = fonts_->sizes.find(key); found != fonts_->sizes.end()) {
        return found->second;
    }
    TTF_Font* face = fonts_->font(pixelHeight, bold);
    if (face == nullptr) {
        return std::nullopt;
    }
    // Rendered exactly as the text cache renders it, so that the size is the one drawn.
    TTF_SetFontWrappedAlign(face, alignment == Label::Alignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : alignment == Label::Alignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER);
    // The colour does not affect the size, which is why it is neither a parameter nor part of the
    // key.
    sdl::SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(face, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (!surface) {
        return std::nullopt;
    }
    const Size size{surface->w, surface->h};
    fonts_->sizes.emplace(key, size);
    return size;
}

}  // namespace engine
