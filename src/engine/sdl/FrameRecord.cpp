/*
 * Keeps a byte-for-byte description of each drawn item and compares two such records to find what
 * must be repainted. An item goes through beginItem, then put and cover calls, then endItem, which
 * fixes its byte range and cuts its bounds to the clip. To compare, changes pairs items by index,
 * gathers the old and new bounds of those that differ, and lets merge reduce the list to a few
 * rectangles.
 */
#include "engine/sdl/FrameRecord.h"

#include <algorithm>

namespace engine {

namespace {

// More separate areas than this are drawn as their union: each area costs a pass over the draw list.
constexpr std::size_t kMostAreas = 6;

bool empty(const SDL_Rect& rect) {
    return rect.w <= 0 || rect.h <= 0;
}

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (empty(a)) {
        return b;
    }
    if (empty(b)) {
        return a;
    }
    SDL_Rect both;
    SDL_UnionRect(&a, &b, &both);
    return both;
}

long area(const SDL_Rect& rect) {
    return empty(rect) ? 0 : static_cast<long>(rect.w) * rect.h;
}

// Joins areas that overlap, or whose union costs little more than drawing both, until none do.
void merge(std::vector<SDL_Rect>& areas) {
    // Each join starts the search over, because the grown area may now meet one already passed. A
    // join removes one area, so the loop ends.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < areas.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < areas.size() && !joined; ++j) {
                const SDL_Rect both = unite(areas[i], areas[j]);
                // A union up to a quarter larger than the two areas together is accepted: two 10
                // by 10 squares 5 apart give 250 * 4 = 1000 against 200 * 5 = 1000 and join; 6
                // apart, 1040 is too much.
                if (SDL_HasIntersection(&areas[i], &areas[j]) ||
                    area(both) * 4 <= (area(areas[i]) + area(areas[j])) * 5) {
                    areas[i] = both;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    if (areas.size() > kMostAreas) {
        SDL_Rect all{0, 0, 0, 0};
        for (const SDL_Rect& rect : areas) {
            all = unite(all, rect);
        }
        areas.assign(1, all);
    }
}

}  // namespace

void FrameRecord::clear() {
    bytes_.clear();
    items_.clear();
    open_ = false;
}

void FrameRecord::beginItem() {
    items_.push_back({bytes_.size(), bytes_.size(), {0, 0, 0, 0}});
    open_ = true;
}

void FrameRecord::put(const std::string& text) {
    // The length goes first so that two texts in a row cannot match a pair split elsewhere, such
    // as "ab", "c" and "a", "bc".
    put(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void FrameRecord::cover(const SDL_Rect& pixels) {
    if (open_ && !empty(pixels)) {
        items_.back().bounds = unite(items_.back().bounds, pixels);
    }
}

void FrameRecord::endItem(const SDL_Rect* clip) {
    // A second call does nothing, so a caller may close an item that was perhaps already closed
    // with its clip.
    if (!open_) {
        return;
    }
    Item& item = items_.back();
    item.end = bytes_.size();
    if (clip != nullptr && !empty(item.bounds)) {
        SDL_Rect inside{0, 0, 0, 0};
        if (SDL_IntersectRect(&item.bounds, clip, &inside) == SDL_FALSE) {
            inside = {0, 0, 0, 0};
        }
        item.bounds = inside;
    }
    open_ = false;
}

bool FrameRecord::same(std::size_t i, const FrameRecord& other) const {
    const Item& mine = items_[i];
    const Item& theirs = other.items_[i];
    const std::size_t length = mine.end - mine.begin;
    return length == theirs.end - theirs.begin &&
           std::memcmp(&mine.bounds, &theirs.bounds, sizeof(SDL_Rect)) == 0 &&
           (length == 0 ||
            std::memcmp(bytes_.data() + mine.begin, other.bytes_.data() + theirs.begin, length) == 0);
}

std::vector<SDL_Rect> FrameRecord::changes(const FrameRecord& before, const FrameRecord& now,
                                           const SDL_Rect& screen) {
    std::vector<SDL_Rect> areas;
    auto add = [&](const SDL_Rect& rect) {
        SDL_Rect onScreen{0, 0, 0, 0};
        if (!empty(rect) && SDL_IntersectRect(&rect, &screen, &onScreen) == SDL_TRUE) {
            areas.push_back(onScreen);
        }
    };
    const std::size_t common = std::min(before.items(), now.items());
    for (std::size_t i = 0; i < common; ++i) {
        if (!now.same(i, before)) {
            // The old place must be wiped and the new one drawn, so both count.
            add(before.bounds(i));
            add(now.bounds(i));
        }
    }
    for (std::size_t i = common; i < before.items(); ++i) {
        add(before.bounds(i));
    }
    for (std::size_t i = common; i < now.items(); ++i) {
        add(now.bounds(i));
    }
    merge(areas);
    return areas;
}

}  // namespace engine
