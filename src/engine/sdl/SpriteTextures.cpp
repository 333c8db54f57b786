#include "engine/sdl/SpriteTextures.h"

#include <string>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;

// Why the sprite cannot become a texture, or empty when it can.
std::string problem(const Sprite& sprite) {
    if (sprite.width <= 0 || sprite.height <= 0 || sprite.width > kMaxSide || sprite.height > kMaxSide) {
        return "its size " + std::to_string(sprite.width) + " x " + std::to_string(sprite.height) +
               " is not between 1 and " + std::to_string(kMaxSide);
    }
    const auto needed = static_cast<std::size_t>(sprite.width) * static_cast<std::size_t>(sprite.height);
    if (sprite.pixels.size() != needed) {
        return std::to_string(sprite.width) + " x " + std::to_string(sprite.height) + " needs " +
               std::to_string(needed) + " pixels, it has " + std::to_string(sprite.pixels.size());
    }
    return {};
}

}  // namespace

SDL_Texture* SpriteTextures::get(const std::shared_ptr<const Sprite>& sprite, Log& log) {
    if (!sprite) {
        return nullptr;
    }
    auto found = entries_.find(sprite.get());
    // A live entry at this address is this sprite; an expired one belonged to a sprite freed before it.
    if (found != entries_.end() && !found->second.sprite.expired()) {
        return found->second.texture.get();
    }
    Entry entry{sprite, nullptr};
    if (const std::string why = problem(*sprite); !why.empty()) {
        log.warning("sprite \"" + sprite->name + "\" is not drawn: " + why);
    } else {
        entry.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC,
                                              sprite->width, sprite->height));
        if (entry.texture) {
            SDL_UpdateTexture(entry.texture.get(), nullptr, sprite->pixels.data(), sprite->width * 4);
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
        } else {
            log.warning("sprite \"" + sprite->name + "\" is not drawn: " + SDL_GetError());
        }
    }
    SDL_Texture* texture = entry.texture.get();
    entries_[sprite.get()] = std::move(entry);
    return texture;
}

void SpriteTextures::sweep() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.sprite.expired(); });
}

}  // namespace engine
