/*
 * Makes up input as if it came from the platform, so that it passes through SDL's own event queue.
 * Mouse, finger, key, text and window calls each fill in one zeroed SDL_Event and push it; nothing
 * is handled until the queue is read. The gamepad works differently: a virtual joystick is
 * attached to SDL, and its buttons and stick are set as device state from which SDL makes the
 * events. plugGamepad must have succeeded before the button and stick calls have an effect.
 */
#include "engine/sdl/SdlEventInjection.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/SdlHandles.h"

namespace engine::platform_events {

namespace {

// The window with the keyboard comes first, then the one under the mouse; nullptr when neither
// exists.
SDL_Window* focusWindow() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window != nullptr ? window : SDL_GetMouseFocus();
}

Uint32 windowId() {
    SDL_Window* window = focusWindow();
    // With no focused window the events name window 1, the number SDL gives to the first window it
    // creates.
    return window != nullptr ? SDL_GetWindowID(window) : 1;
}

// Pushes a left-button event at a window point. Fractions are cut off, so 12.7 becomes 12.
void button(Uint32 type, Vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = windowId();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<Sint32>(at.x);
    event.button.y = static_cast<Sint32>(at.y);
    SDL_PushEvent(&event);
}

SDL_Scancode scancode(Key key) {
    switch (key) {
        case Key::Escape:
            return SDL_SCANCODE_ESCAPE;
        case Key::Back:
            return SDL_SCANCODE_AC_BACK;
        case Key::Enter:
            return SDL_SCANCODE_RETURN;
        case Key::Space:
            return SDL_SCANCODE_SPACE;
        case Key::Backspace:
            return SDL_SCANCODE_BACKSPACE;
        case Key::Left:
            return SDL_SCANCODE_LEFT;
        case Key::Right:
            return SDL_SCANCODE_RIGHT;
        case Key::Up:
            return SDL_SCANCODE_UP;
        case Key::Down:
            return SDL_SCANCODE_DOWN;
        // Both share one scancode; key() tells them apart by adding the shift modifier for
        // BackTab.
        case Key::Tab:
        case Key::BackTab:
            return SDL_SCANCODE_TAB;
        case Key::FullScreen:
            return SDL_SCANCODE_F11;
    }
    return SDL_SCANCODE_UNKNOWN;
}

}  // namespace

void mouseDown(Vec2 window) {
    button(SDL_MOUSEBUTTONDOWN, window);
}

void mouseUp(Vec2 window) {
    button(SDL_MOUSEBUTTONUP, window);
}

// The whole-number field drops fractions while preciseY keeps them: half a click gives y = 0 and
// preciseY = 0.5. The pointer's position can be sent along only from SDL 2.26 on, where the event
// has fields for it.
void mouseWheel(Vec2 window, float clicks) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = windowId();
    event.wheel.which = 0;
    event.wheel.y = static_cast<Sint32>(clicks);
    event.wheel.preciseY = clicks;
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
#if SDL_VERSION_ATLEAST(2, 26, 0)
    event.wheel.mouseX = static_cast<Sint32>(window.x);
    event.wheel.mouseY = static_cast<Sint32>(window.y);
#endif
    SDL_PushEvent(&event);
}

void mouseMove(Vec2 window) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = windowId();
    event.motion.which = 0;
    // The left button is reported as held on every move, so the motion reads as a drag whether or
    // not mouseDown came first.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = static_cast<Sint32>(window.x);
    event.motion.y = static_cast<Sint32>(window.y);
    SDL_PushEvent(&event);
}

// Takes the position as a share of the window, 0 to 1 on each axis, as SDL's touch events carry
// it: 0.5, 0.5 is the middle. Moves and the release must repeat the fingerId of the press to
// belong to the same touch.
void finger(PointerEvent::Type type, Vec2 share, long fingerId) {
    SDL_Event event{};
    event.type = type == PointerEvent::Type::Press  ? SDL_FINGERDOWN
                 : type == PointerEvent::Type::Move ? SDL_FINGERMOTION
                                                    : SDL_FINGERUP;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = fingerId;
    event.tfinger.x = share.x;
    event.tfinger.y = share.y;
    event.tfinger.pressure = 1;
    event.tfinger.windowID = windowId();
    SDL_PushEvent(&event);
}

// Sends the press alone, with no matching SDL_KEYUP. Only the scancode and the modifiers are
// filled in; keysym.sym stays 0, so a reader has to go by the scancode.
void key(Key key, bool repeat) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = windowId();
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat ? 1 : 0;
    event.key.keysym.scancode = scancode(key);
    event.key.keysym.mod = key == Key::BackTab ? KMOD_LSHIFT : KMOD_NONE;
    SDL_PushEvent(&event);
}

void text(const std::string& typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    event.text.windowID = windowId();
    // SDL's text field holds 32 bytes. At most 31 are copied, and the last one stays 0 from the
    // initialisation, so the text is always terminated; longer input is cut.
    std::strncpy(event.text.text, typed.c_str(), sizeof(event.text.text) - 1);
    SDL_PushEvent(&event);
}

void window(Window what) {
    SDL_Event event{};
    // Closing is sent as SDL_QUIT, which concerns the whole program and carries no window number.
    if (what == Window::Close) {
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
        return;
    }
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = windowId();
    event.window.event = what == Window::FocusLost     ? SDL_WINDOWEVENT_FOCUS_LOST
                         : what == Window::FocusGained ? SDL_WINDOWEVENT_FOCUS_GAINED
                         : what == Window::Minimized   ? SDL_WINDOWEVENT_MINIMIZED
                                                       : SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
}

}  // namespace engine::platform_events

namespace engine::platform_events {

namespace {

// The one virtual pad, nullptr while unplugged. It is returned by reference so that plugging and
// unplugging can assign it.
SDL_Joystick*& virtualPad() {
    static SDL_Joystick* pad = nullptr;
    return pad;
}

// Maps -1 to 1 onto -32767 to 32767, clamping first so that the cast cannot overflow: 0.5 gives
// 16383, and 2 gives 32767.
Sint16 axisValue(float share) {
    return static_cast<Sint16>(std::clamp(share, -1.0f, 1.0f) * 32767.0f);
}

}  // namespace

// Plugging in twice is harmless: the second call finds the pad and succeeds. After a failure the
// pointer is still null, so the call can be tried again.
bool plugGamepad(std::string& error) {
    if (virtualPad() != nullptr) {
        return true;
    }
    // Gamepad events reach a window in front only; a test window on a private display may not be.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The axis and button counts come from SDL's controller enums, so those enum values serve
    // directly as indexes on the joystick. There are no hats; the direction pad is made of
    // buttons.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        error = SDL_GetError();
        return false;
    }
    virtualPad() = SDL_JoystickOpen(index);
    if (virtualPad() == nullptr) {
        error = SDL_GetError();
        // A device that was attached but cannot be opened is taken away again, so no pad without a
        // handle stays behind.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    return true;
}

void unplugGamepad() {
    SDL_Joystick* pad = virtualPad();
    if (pad == nullptr) {
        return;
    }
    // The instance id has to be read before the handle is closed. It is used to find the device
    // again because a device index, unlike the id, can shift as joysticks come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    virtualPad() = nullptr;
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == id) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
}

void gamepadButton(PadButton button, bool down) {
    // Indexed by the value of PadButton, so the order here must follow that enum, and a new button
    // there needs an entry here.
    static constexpr SDL_GameControllerButton kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                            SDL_CONTROLLER_BUTTON_B,
                                                            SDL_CONTROLLER_BUTTON_START,
                                                            SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                            SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                            SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                            SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                                            SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                            SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    if (SDL_Joystick* pad = virtualPad()) {
        SDL_JoystickSetVirtualButton(pad, kButtons[static_cast<int>(button)],
                                     down ? SDL_PRESSED : SDL_RELEASED);
    }
}

// Moves the left stick, and does nothing while no pad is plugged in. The position holds until the
// next call, so 0, 0 is needed to let the stick go. y is passed on unflipped, and SDL counts it
// positive downwards.
void gamepadStick(float x, float y) {
    if (SDL_Joystick* pad = virtualPad()) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, axisValue(x));
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, axisValue(y));
    }
}

}  // namespace engine::platform_events
