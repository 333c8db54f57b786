#pragma once

#include <string>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

// Puts platform events into SDL's queue as the window system would, for tests and tools that drive a window
// backend: the backend reads them on its next frame. Points are window points from the top-left.
namespace platform_events {

enum class Window { FocusLost, FocusGained, Minimized, Restored, Close };

void mouseDown(Vec2 window);
void mouseMove(Vec2 window);
void mouseUp(Vec2 window);
// A turn of the wheel with the mouse at this window point; positive clicks turn it away from the player.
void mouseWheel(Vec2 window, float clicks);
// A finger at a share (0 to 1) of the window's width and height.
void finger(PointerEvent::Type type, Vec2 share, long fingerId = 1);
void key(Key key, bool repeat = false);
void text(const std::string& typed);
void window(Window what);

// A virtual gamepad, as if one were plugged in; false (with SDL's reason in error) when SDL cannot make one.
bool plugGamepad(std::string& error);
void unplugGamepad();
enum class PadButton { A, B, Start, Up, Down, Left, Right, LeftShoulder, RightShoulder };
// A button held down or let go.
void gamepadButton(PadButton button, bool down);
// The left stick, -1 to 1 along each axis (y grows downwards, as SDL's does).
void gamepadStick(float x, float y);

}  // namespace platform_events

}  // namespace engine
