/*
 * Empties SDL's event queue and turns what it finds into queued engine input or a change of the
 * paused state. Each event is offered to the gamepads first, and only what they decline reaches
 * the switch in handle. Mouse and finger share one touch: source_ records which of them holds it
 * from press to release, and the other is ignored meanwhile. Presses, moves and releases go
 * through touch, which remembers the last point so that a pause can end a touch without an event
 * of its own.
 */
#include "engine/sdl/SdlEventPump.h"

#include <optional>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace engine {

namespace {

// Scancodes name physical key positions, so the mapping does not change with the keyboard layout.
// KMOD_SHIFT and KMOD_ALT each cover the left and the right key, hence a test for a common bit and
// not for equality. Typed characters come separately, as SDL_TEXTINPUT.
std::optional<Key> keyFor(SDL_Scancode code, Uint16 modifiers) {
    switch (code) {
        case SDL_SCANCODE_TAB:
            return (modifiers & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_AC_BACK:
            return Key::Back;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return (modifiers & KMOD_ALT) != 0 ? Key::FullScreen : Key::Enter;
        case SDL_SCANCODE_F11:
            return Key::FullScreen;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        default:
            return std::nullopt;
    }
}

// Keys held down repeat only where repeating is what a player wants: erasing and moving.
bool repeats(Key key) {
    // A key left out acts once per press: holding F11 or Alt+Enter queues one FullScreen, not a
    // stream of them.
    return key == Key::Backspace || key == Key::Left || key == Key::Right || key == Key::Up ||
           key == Key::Down || key == Key::Tab || key == Key::BackTab;
}

}  // namespace

// windowSize must be the size the letterbox was fitted to, since finger shares are scaled by it
// before the letterbox maps them: a share of 0.5 and 0.25 in an 800 by 600 window is the window
// point 400, 150.
void SdlEventPump::pump(Engine& engine, const Letterbox& letterbox, Vec2 windowSize) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handle(engine, event, letterbox, windowSize);
    }
}

// type must be the int value of a PointerEvent::Type, as the cast checks nothing. A pointer event
// queued without this method would leave lastScreen_ stale, and setPaused would then release at
// the wrong point.
void SdlEventPump::touch(Engine& engine, int type, Vec2 screen) {
    PointerEvent event;
    event.type = static_cast<PointerEvent::Type>(type);
    event.screen = screen;
    engine.input().queuePointer(event);
    lastScreen_ = screen;
}

void SdlEventPump::wheel(Engine& engine, const SDL_MouseWheelEvent& event, const Letterbox& letterbox) {
    // A purely sideways turn has a preciseY of 0 and queues nothing.
    if (event.which == SDL_TOUCH_MOUSEID || event.preciseY == 0) {
        return;
    }
    // The wheel turns what lies under the mouse.
#if SDL_VERSION_ATLEAST(2, 26, 0)
    const int x = event.mouseX;
    const int y = event.mouseY;
#else
    int x = 0;
    int y = 0;
    // Before 2.26 the wheel event carries no position, so this takes the one SDL last saw, which
    // may be later than the turn.
    SDL_GetMouseState(&x, &y);
#endif
    WheelEvent turn;
    turn.screen = letterbox.windowToScreen({static_cast<float>(x), static_cast<float>(y)});
    const float clicks = event.preciseY;
    // SDL marks a turn FLIPPED when the system reverses scrolling; negating it restores the
    // wheel's own direction, so a flipped -1.5 becomes 1.5 clicks.
    turn.clicks = event.direction == SDL_MOUSEWHEEL_FLIPPED ? -clicks : clicks;
    engine.input().queueWheel(turn);
}

void SdlEventPump::setPaused(Engine& engine, bool paused) {
    // The engine's own state: a page also pauses the engine itself when it is hidden.
    if (paused == engine.appPaused()) {
        // One change can be announced twice, as by FOCUS_LOST and MINIMIZED together; the repeat
        // stops here.
        return;
    }
    if (paused && source_ != Source::None) {
        // The release may never come once the window has lost the pointer; end the touch where it was.
        touch(engine, static_cast<int>(PointerEvent::Type::Release), lastScreen_);
        // With no holder, a button-up or finger-up that still arrives is ignored, so the touch is
        // not released twice.
        source_ = Source::None;
    }
    engine.setAppPaused(paused);
}

void SdlEventPump::handle(Engine& engine, const SDL_Event& event, const Letterbox& letterbox,
                          Vec2 windowSize) {
    const auto press = static_cast<int>(PointerEvent::Type::Press);
    const auto move = static_cast<int>(PointerEvent::Type::Move);
    const auto release = static_cast<int>(PointerEvent::Type::Release);
    if (gamepads_.handle(engine, event)) {
        return;
    }
    switch (event.type) {
        case SDL_QUIT:
            engine.requestQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mouse events that SDL makes up from fingers are handled as the fingers themselves.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            const Vec2 screen = letterbox.windowToScreen(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            if (event.type == SDL_MOUSEBUTTONDOWN && source_ == Source::None) {
                source_ = Source::Mouse;
                touch(engine, press, screen);
            } else if (event.type == SDL_MOUSEBUTTONUP && source_ == Source::Mouse) {
                source_ = Source::None;
                touch(engine, release, screen);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Moves count only while the mouse holds the touch; hovering queues nothing.
            if (event.motion.which != SDL_TOUCH_MOUSEID && source_ == Source::Mouse) {
                touch(engine, move,
                      letterbox.windowToScreen(
                          {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            }
            break;
        case SDL_MOUSEWHEEL:
            wheel(engine, event.wheel, letterbox);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are shares of the window.
            const Vec2 screen =
                letterbox.windowToScreen({event.tfinger.x * windowSize.x, event.tfinger.y * windowSize.y});
            // Only the finger that began the touch is followed, by its id. Another finger that
            // stays down after the first has lifted is still ignored until it lifts and presses
            // again.
            if (event.type == SDL_FINGERDOWN) {
                if (source_ == Source::None) {
                    source_ = Source::Finger;
                    finger_ = event.tfinger.fingerId;
                    touch(engine, press, screen);
                }
            } else if (source_ == Source::Finger && event.tfinger.fingerId == finger_) {
                if (event.type == SDL_FINGERUP) {
                    source_ = Source::None;
                    touch(engine, release, screen);
                } else {
                    touch(engine, move, screen);
                }
            }
            break;
        }
        case SDL_KEYDOWN:
            // The first press has a repeat of 0 and passes for any mapped key. The test of key
            // must come first, because an unmapped scancode leaves nothing to dereference.
            if (auto key = keyFor(event.key.keysym.scancode, event.key.keysym.mod);
                key && (event.key.repeat == 0 || repeats(*key))) {
                engine.input().queueKey(*key);
            }
            break;
        case SDL_TEXTINPUT:
            engine.input().queueText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setPaused(engine, false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            setPaused(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            setPaused(engine, false);
            break;
        default:
            break;
    }
}

}  // namespace engine
