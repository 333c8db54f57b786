#pragma once

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Math.h"
#include "engine/sdl/Letterbox.h"

namespace engine {

// The window backend as tools and tests see it: the window and where the game's screen sits in it.
class WindowBackend : public Backend {
public:
    virtual Vec2 windowSize() const = 0;
    virtual Letterbox letterbox() const = 0;
};

// The window backend: a real window, mouse and touch, text and sound. Answers nullptr (with the reason in
// error) when no window can be opened.
std::unique_ptr<Backend> createWindowBackend(std::string& error);

// Draws every frame into memory, with no display at all, so that screenshots can be taken anywhere. Frames
// are fixed steps of 1/60 s, there is no input but scripts, and sound is silent.
std::unique_ptr<Backend> createOffscreenBackend(std::string& error);

}  // namespace engine
