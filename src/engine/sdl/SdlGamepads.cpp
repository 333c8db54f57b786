/*
 * Opens controllers as SDL announces them, keeps them in pads_ under their joystick instance id,
 * and queues keys for their buttons and left stick. A stick has an effect only once its pad has
 * been added, because the last direction along each axis is kept in the pad's entry and a key is
 * queued only when that direction changes.
 */
#include "engine/sdl/SdlGamepads.h"

#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/Input.h"

namespace engine {

namespace {

// Past half way the stick points; back under a quarter it lets go, so that a stick held near the line
// does not chatter.
constexpr Sint16 kStickPoints = 16384;
constexpr Sint16 kStickLetsGo = 8192;

std::optional<Key> keyFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Enter;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::BackTab;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::Tab;
        default:
            return std::nullopt;
    }
}

// Between the two limits the earlier answer stands. From rest, 12000 stays 0 and 17000 gives 1;
// falling back to 12000 still gives 1, and 8000 gives 0.
int direction(Sint16 value, int before) {
    if (value >= kStickPoints) {
        return 1;
    }
    if (value <= -kStickPoints) {
        return -1;
    }
    if (value > -kStickLetsGo && value < kStickLetsGo) {
        return 0;
    }
    return before;
}

}  // namespace

bool SdlGamepads::handle(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, good only for opening the pad; in the other events it
            // is the instance id that keys pads_.
            add(engine, event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(engine, event.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (auto key = keyFor(event.cbutton.button)) {
                engine.input().queueKey(*key);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (auto found = pads_.find(event.caxis.which); found != pads_.end()) {
                stick(engine, found->second, event.caxis);
            }
            return true;
        default:
            // Button releases end here too, since a key is queued on the press alone.
            return false;
    }
}

void SdlGamepads::add(Engine& engine, int deviceIndex) {
    sdl::GameControllerPtr controller(SDL_GameControllerOpen(deviceIndex));
    if (!controller) {
        engine.log().warning(std::string("a gamepad cannot be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    // Returning closes the new handle, but SDL counts the opens of a device, so the one in pads_
    // stays valid.
    if (pads_.count(id) != 0) {
        return;  // announced twice (present at the start and added again)
    }
    const char* name = SDL_GameControllerName(controller.get());
    engine.log().info(std::string("gamepad connected: ") + (name != nullptr ? name : "unnamed"));
    pads_[id] = Pad{std::move(controller), 0, 0};
}

void SdlGamepads::remove(Engine& engine, SDL_JoystickID id) {
    // Erasing the entry closes the controller. A pad that never opened has no entry and is not
    // logged.
    if (pads_.erase(id) != 0) {
        engine.log().info("gamepad disconnected");
    }
}

void SdlGamepads::stick(Engine& engine, Pad& pad, const SDL_ControllerAxisEvent& motion) {
    // One arrow each time the stick comes to point a new way along an axis; the stick's y grows downwards.
    const auto along = [&](int& pointing, Key towardsLess, Key towardsMore) {
        const int now = direction(motion.value, pointing);
        if (now != pointing && now != 0) {
            engine.input().queueKey(now > 0 ? towardsMore : towardsLess);
        }
        // Stored even when it is 0; otherwise a second push the same way would look like no change
        // and queue nothing.
        pointing = now;
    };
    if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        along(pad.stickX, Key::Left, Key::Right);
    } else if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        along(pad.stickY, Key::Up, Key::Down);
    }
}

}  // namespace engine
