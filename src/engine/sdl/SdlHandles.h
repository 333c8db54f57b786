/*
 * Pairs object types of SDL, SDL_ttf and SDL_mixer with the functions that free them, and wraps
 * them in unique_ptr aliases, so each object has one owner and can be moved but not copied.
 */
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace engine::sdl {

// Owning handles for SDL's objects, so that every path out of a function frees what it made.
struct SdlDeleter {
    // unique_ptr skips the deleter for null, so the overloads need no test. Handles must go before
    // the library that made them shuts down.
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    // Destroying a renderer frees its textures too, so a texture's handle must go first.
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;
using AudioStreamPtr = std::unique_ptr<SDL_AudioStream, SdlDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter>;

}  // namespace engine::sdl
