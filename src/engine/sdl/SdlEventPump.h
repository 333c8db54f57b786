#pragma once

#include "engine/Math.h"
#include "engine/sdl/Letterbox.h"
#include "engine/sdl/SdlGamepads.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

class Engine;

// Turns SDL's events into the engine's input: the mouse (or the first finger) as one touch, the mouse wheel,
// keys and gamepads, typed text, the window's close button, and the app going to the background and back.
class SdlEventPump {
public:
    // Handles every pending event; window points are placed on the screen through the letterbox.
    void pump(Engine& engine, const Letterbox& letterbox, Vec2 windowSize);
    void handle(Engine& engine, const SDL_Event& event, const Letterbox& letterbox, Vec2 windowSize);

private:
    enum class Source { None, Mouse, Finger };

    void touch(Engine& engine, int type, Vec2 screen);
    void wheel(Engine& engine, const SDL_MouseWheelEvent& event, const Letterbox& letterbox);
    void setPaused(Engine& engine, bool paused);

    SdlGamepads gamepads_;
    Source source_ = Source::None;
    SDL_FingerID finger_ = 0;
    Vec2 lastScreen_;
};

}  // namespace engine
