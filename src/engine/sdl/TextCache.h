#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/Label.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

class Log;

// Text drawn with the game's font (DejaVu Sans, regular and bold). Each rendered text is kept as a texture,
// by text, pixel height, weight, alignment and colour, until it has not been drawn for a while.
class TextCache {
public:
    struct Text {
        SDL_Texture* texture;
        int width;
        int height;
    };

    // findFont answers the font file of a weight (bold or not); it is asked once per weight, when a text
    // of that weight is first drawn.
    using FontFinder = std::function<std::optional<std::filesystem::path>(bool bold)>;
    TextCache(SDL_Renderer* renderer, FontFinder findFont);

    // Absent for empty text, or when the font or the text cannot be rendered (reported once in the log).
    std::optional<Text> get(const std::string& text, int pixelHeight, bool bold, SDL_Color colour,
                            Label::Alignment alignment, Log& log);
    // Called once a frame: forgets texts not drawn for a while.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::string, int, bool, Uint32, int>;
    struct Entry {
        sdl::TexturePtr texture;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };

    TTF_Font* font(int pixelHeight, bool bold, Log& log);

    SDL_Renderer* renderer_;
    FontFinder findFont_;
    std::array<std::optional<std::filesystem::path>, 2> fontFiles_;  // regular, bold: once found
    bool fontMissing_ = false;
    std::map<std::pair<int, bool>, sdl::FontPtr> fonts_;
    std::map<Key, Entry> entries_;
    long frame_ = 0;
};

}  // namespace engine
