#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/Sprite.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

class Log;

// The textures of the sprites drawn so far, each made at the pixel size it is shown at, so that drawing it is
// a plain copy rather than a scaling of every pixel every frame. A sprite that is not a well-formed pixel
// buffer is reported once and not drawn.
class SpriteTextures {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;  // nullptr when the sprite cannot be drawn
        // Tells this texture's pixels apart from those of any other texture made, even one at the same
        // address.
        std::uint64_t serial = 0;
        // Every pixel fully covers what lies below: it can be copied rather than blended.
        bool opaque = false;
    };

    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The sprite at its own size.
    SDL_Texture* get(const std::shared_ptr<const Sprite>& sprite, Log& log);
    // The sprite scaled to width x height pixels (at least one each way), always: a frame shows every sprite
    // as a frame drawn afresh would, whatever sizes it passed through before. An animation's sizes are made
    // once each and kept while they recur.
    Texture get(const std::shared_ptr<const Sprite>& sprite, int width, int height, Log& log);
    // Called once a frame: frees the textures of sprites that no longer exist, and sizes not shown for a
    // while.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        const Sprite* sprite;
        int width;
        int height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Entry {
        std::weak_ptr<const Sprite> sprite;
        sdl::TexturePtr texture;
        std::uint64_t serial = 0;
        bool opaque = false;
        long lastUsed = 0;
    };

    sdl::TexturePtr make(const Sprite& sprite, int width, int height, bool& opaque, Log& log) const;

    SDL_Renderer* renderer_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t serials_ = 0;
    long frame_ = 0;
};

}  // namespace engine
