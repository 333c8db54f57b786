#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// What a frame showed, item by item: the bytes that say how each item was drawn (textures, rectangles,
// colours, angles, texts) and the pixels it covered. Two records tell where the screen changed between
// their frames, so that only those areas are drawn again.
class FrameRecord {
public:
    void clear();
    void beginItem();
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void put(const T& value) {
        const auto at = bytes_.size();
        bytes_.resize(at + sizeof(T));
        std::memcpy(bytes_.data() + at, &value, sizeof(T));
    }
    void put(const std::string& text);
    // Adds pixels the item draws on.
    void cover(const SDL_Rect& pixels);
    // Ends the item; only what lies inside clip (when given) shows.
    void endItem(const SDL_Rect* clip);

    std::size_t items() const { return items_.size(); }
    // The pixels item i covered; empty (w == 0) when it drew nothing.
    const SDL_Rect& bounds(std::size_t i) const { return items_[i].bounds; }

    // The areas of the screen where the frame recorded in now differs from the one in before: up to a few
    // rectangles, each the union of nearby changes. Empty when both frames show the same.
    static std::vector<SDL_Rect> changes(const FrameRecord& before, const FrameRecord& now,
                                         const SDL_Rect& screen);

private:
    struct Item {
        std::size_t begin = 0;
        std::size_t end = 0;
        SDL_Rect bounds{0, 0, 0, 0};
    };

    bool same(std::size_t i, const FrameRecord& other) const;

    std::vector<unsigned char> bytes_;
    std::vector<Item> items_;
    bool open_ = false;
};

}  // namespace engine
