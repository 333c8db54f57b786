#pragma once

#include <memory>
#include <unordered_map>

#include "engine/Sprite.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

class Log;

// The textures of the sprites drawn so far, made once per sprite. A sprite that is not a well-formed pixel
// buffer is reported once and not drawn.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // nullptr when the sprite cannot be drawn.
    SDL_Texture* get(const std::shared_ptr<const Sprite>& sprite, Log& log);
    // Frees the textures of sprites that no longer exist.
    void sweep();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        sdl::TexturePtr texture;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const Sprite*, Entry> entries_;
};

}  // namespace engine
