/*
 * Keeps one texture per sprite and pixel size asked for, so that drawing the same again costs only
 * a lookup. On a miss, get checks the sprite, has make scale and upload it, and stores the
 * outcome, a failure included. Entries hold the sprite weakly, so the cache does not keep it
 * alive. Each get stamps its entry with the frame counter that endFrame advances, and endFrame
 * drops entries by that stamp.
 */
#include "engine/sdl/SpriteTextures.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/sdl/SpriteScaling.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;
// A size not drawn for this many frames (an animation that passed through it) is let go.
constexpr long kKeepFrames = 120;

// Why the sprite cannot become a texture, or empty when it can.
std::string problem(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > kMaxSide || sprite.height > kMaxSide) {
        return "its size " + std::to_string(sprite.width) + " x " + std::to_string(sprite.height) +
               " is not between 1 and " + std::to_string(kMaxSide);
    }
    // Both sides are at most 4096 here, so the product is at most 16777216.
    const auto needed = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height);
    if (sprite.pixels.size() != needed) {
        return std::to_string(sprite.width) + " x " + std::to_string(sprite.height) + " needs " +
               std::to_string(needed) + " pixels, it has " + std::to_string(sprite.pixels.size());
    }
    return {};
}

}  // namespace

std::size_t SpriteTextures::KeyHash::operator()(const Key& key) const {
    const std::size_t where = std::hash<const void*>{}(key.sprite);
    return where ^ (static_cast<std::size_t>(key.width) * 0x9E3779B97F4A7C15ull) ^
           (static_cast<std::size_t>(key.height) << 20);
}

SDL_Texture* SpriteTextures::get(const std::shared_ptr<const Sprite>& sprite, Log& log) {
    if (!sprite) {
        return nullptr;
    }
    return get(sprite, sprite->width, sprite->height, log).texture;
}

SpriteTextures::Texture SpriteTextures::get(const std::shared_ptr<const Sprite>& sprite, int width,
                                            int height, Log& log) {
    if (!sprite) {
        return {};
    }
    // Clamped before the lookup, so that widths 0 and 1 share an entry, as do 5000 and 4096.
    const Key key{sprite.get(), std::clamp(width, 1, kMaxSide), std::clamp(height, 1, kMaxSide)};
    auto found = entries_.find(key);
    // A live entry at this address is this sprite; an expired one belonged to a sprite freed before it.
    if (found == entries_.end() || found->second.sprite.expired()) {
        const std::string why = problem(*sprite);
        // Asked before the new entry goes in: a live entry of this sprite, at whatever size, means
        // its problem is already in the log.
        const bool reported = std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
            return entry.first.sprite == sprite.get() && !entry.second.sprite.expired();
        });
        if (!why.empty() && !reported) {
            log.warning("sprite \"" + sprite->name + "\" is not drawn: " + why);
        }
        bool opaque = false;
        // A null texture is stored too, so a sprite that failed is not tried again at this size
        // while its entry lasts.
        Entry entry{sprite, why.empty() ? make(*sprite, key.width, key.height, opaque, log) : nullptr,
                    ++serials_, opaque, 0};
        // The key may still be held by an expired entry, which a plain insert would leave in
        // place.
        found = entries_.insert_or_assign(key, std::move(entry)).first;
    }
    found->second.lastUsed = frame_;
    return {found->second.texture.get(), found->second.serial, found->second.opaque};
}

sdl::TexturePtr SpriteTextures::make(const Sprite& sprite, int width, int height, bool& opaque,
                                     Log& log) const {
    // In the layout of the frames drawn into, so that SDL's software blitters take their fast paths rather
    // than converting every pixel of every copy.
    sdl::TexturePtr texture(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture) {
        log.warning("sprite \"" + sprite.name + "\" is not drawn: " + SDL_GetError());
        return texture;
    }
    auto fill = [&](const std::vector<std::uint32_t>& rgba) {
        std::vector<std::uint32_t> argb(rgba.size());
        // 0xRRGGBBAA becomes 0xAARRGGBB: 0x11223344 turns into 0x44112233.
        std::transform(rgba.begin(), rgba.end(), argb.begin(),
                       [](std::uint32_t pixel) { return (pixel >> 8) | (pixel << 24); });
        SDL_UpdateTexture(texture.get(), nullptr, argb.data(), width * 4);
        // Judged on the pixels as scaled: a single alpha below 255 makes the whole texture one to
        // blend.
        opaque =
            std::all_of(rgba.begin(), rgba.end(), [](std::uint32_t pixel) { return (pixel & 0xFF) == 0xFF; });
    };
    if (width == sprite.width && height == sprite.height) {
        fill(sprite.pixels);
    } else {
        fill(scaleSprite(sprite, width, height));
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

void SpriteTextures::endFrame() {
    ++frame_;
    // Sweeping only every 60th frame lets a size outlive the limit a little: last used in frame 0,
    // it stays at 120, which is not yet more than the limit, and goes at 180.
    if (frame_ % 60 == 0) {
        std::erase_if(entries_, [this](const auto& entry) {
            return entry.second.sprite.expired() || frame_ - entry.second.lastUsed > kKeepFrames;
        });
    }
}

}  // namespace engine
