/*
 * Renders texts to textures through SDL_ttf and hands the same texture back for as long as a text
 * keeps being asked for. get looks a request up by everything that changes its pixels; on a miss
 * it takes a face from font, renders a surface and uploads it. Failures are stored like successes,
 * so a text that cannot be rendered is not tried again every frame. endFrame advances the frame
 * count that get stamps on its entries, and drops those whose stamp has grown old.
 */
#include "engine/sdl/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr long kKeepFrames = 120;
constexpr int kMaxPixelHeight = 256;
// Bounds both the key and the rendered text, so texts that differ only beyond this many bytes
// share one entry.
constexpr std::size_t kMaxTextBytes = 4096;
// DejaVu Sans is 1.2 times as tall per line as its point size.
constexpr float kLineHeightPerPoint = 1.2f;

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFinder findFont)
    : renderer_(renderer), findFont_(std::move(findFont)) {}

TTF_Font* TextCache::font(int pixelHeight, bool bold, Log& log) {
    auto found = fonts_.find({pixelHeight, bold});
    if (found != fonts_.end()) {
        return found->second.get();
    }
    // Set by the first failure of either weight and tested after the lookup: faces already open go
    // on being served, but no other is tried or logged.
    if (fontMissing_) {
        return nullptr;
    }
    auto& file = fontFiles_[bold ? 1 : 0];
    if (!file && findFont_) {
        file = findFont_(bold);
    }
    if (!file) {
        log.error(std::string("text is not drawn: no ") + (bold ? "bold" : "regular") +
                  " font found (fontconfig knows no DejaVu Sans nor any other face)");
        fontMissing_ = true;
        return nullptr;
    }
    // A height of 24 pixels gives 24 / 1.2 = 20 points, and 16 gives 13.33, rounded to 13.
    const int points =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / kLineHeightPerPoint)));
    sdl::FontPtr opened(TTF_OpenFont(file->c_str(), points));
    if (!opened) {
        // Without the font no label can be drawn; say so once rather than every frame.
        log.error("text is not drawn: cannot open the font " + file->string() + ": " + TTF_GetError());
        fontMissing_ = true;
        return nullptr;
    }
    return fonts_.emplace(std::pair{pixelHeight, bold}, std::move(opened)).first->second.get();
}

std::optional<TextCache::Text> TextCache::get(const std::string& text, int pixelHeight, bool bold,
                                              SDL_Color colour, Label::Alignment alignment, Log& log) {
    if (text.empty() || pixelHeight < 1) {
        return std::nullopt;
    }
    pixelHeight = std::min(pixelHeight, kMaxPixelHeight);
    // One byte per channel, red highest and alpha lowest: opaque red (255, 0, 0, 255) packs to
    // 0xFF0000FF.
    const Uint32 packed =
        (Uint32{colour.r} << 24) | (Uint32{colour.g} << 16) | (Uint32{colour.b} << 8) | colour.a;
    Key key{text.substr(0, kMaxTextBytes), pixelHeight, bold, packed, static_cast<int>(alignment)};
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        Entry entry;
        if (TTF_Font* face = font(pixelHeight, bold, log)) {
            TTF_SetFontWrappedAlign(face, alignment == Label::Alignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                          : alignment == Label::Alignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                                 : TTF_WRAPPED_ALIGN_CENTER);
            // A wrap length of 0 breaks lines only at the text's own line breaks.
            sdl::SurfacePtr surface(
                TTF_RenderUTF8_Blended_Wrapped(face, std::get<0>(key).c_str(), colour, 0));
            if (surface) {
                entry.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
                entry.width = surface->w;
                entry.height = surface->h;
            }
            if (!entry.texture) {
                log.warning("text \"" + std::get<0>(key).substr(0, 40) +
                            "\" is not drawn: " + SDL_GetError());
            }
        }
        found = entries_.emplace(std::move(key), std::move(entry)).first;
    }
    // Stamped for failed entries too, so that they stay remembered, and their warning is not
    // repeated, while the text is still asked for.
    found->second.lastUsed = frame_;
    if (!found->second.texture) {
        return std::nullopt;
    }
    // The cache keeps ownership: the pointer holds only until endFrame drops the entry, so callers
    // should ask again each frame.
    return Text{found->second.texture.get(), found->second.width, found->second.height};
}

void TextCache::endFrame() {
    ++frame_;
    // Sweeping only every 60th frame spares walking the whole map each time. An entry therefore
    // goes between 121 and 180 frames after its last use: one last used at frame 0 survives the
    // sweep at 120, as 120 is not above the limit, and goes at 180.
    if (frame_ % 60 == 0) {
        std::erase_if(entries_,
                      [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
    }
}

}  // namespace engine
