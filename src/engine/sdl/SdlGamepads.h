#pragma once

#include <map>

#include "engine/sdl/SdlHandles.h"

namespace engine {

class Engine;

// Gamepads through SDL's game controller API, as the keys a player would press: the d-pad or the left stick
// as the arrows, A as Enter, B as Escape, Start as Escape too (it pauses a level and resumes it), the
// shoulder buttons as Shift+Tab and Tab. Pads come and go while the game runs.
class SdlGamepads {
public:
    // True when the event was a gamepad's.
    bool handle(Engine& engine, const SDL_Event& event);
    std::size_t connected() const { return pads_.size(); }

private:
    struct Pad {
        sdl::GameControllerPtr controller;
        int stickX = 0;  // the direction the left stick points along each axis: -1, 0 or 1
        int stickY = 0;
    };

    void add(Engine& engine, int deviceIndex);
    void remove(Engine& engine, SDL_JoystickID id);
    void stick(Engine& engine, Pad& pad, const SDL_ControllerAxisEvent& motion);

    std::map<SDL_JoystickID, Pad> pads_;
};

}  // namespace engine
