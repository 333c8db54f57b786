#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TouchArea.h"
#include "engine/Widget.h"

namespace engine {

class Camera;
class ScrollView;
class World;

// The touch areas under a scene point, topmost first (nearest the camera, then the one created last).
std::vector<Ref<TouchArea>> raycastAll(const World& world, Vec2 point);
// The interactive widget under a scene point that takes the pointer first, if any.
Ref<Widget> widgetAt(const World& world, Vec2 point);

// Turns pointer events into widget presses and touches on touch areas. A press goes to the topmost
// interactive widget, else to the topmost touch area; the same target gets the drags, the held calls and the
// release, except that a drag from a widget inside a scroll view (a level button on the map) becomes the
// view's own once the pointer has moved a few pixels. Wheel turns go to the scroll view under the pointer.
class TouchDispatcher {
public:
    // Dispatches one event; answers the scene point it was dispatched at.
    Vec2 dispatch(World& world, Input& input, const Camera* camera, const PointerEvent& event, long frame);
    // Turns the scroll view under the event's point; answers the scene point.
    Vec2 wheel(World& world, const Camera* camera, const WheelEvent& event);
    // Held calls for the frame, to the pressed touch area (from the frame after the press on).
    void sendHeld(World& world, long frame);

private:
    void handDragToScrollView(World& world, Vec2 screen, Vec2 point);

    Ref<Widget> widget_;
    Vec2 pressScreen_;
    Vec2 pressPoint_;
    Ref<SceneObject> touched_;
    bool down_ = false;
    long pressFrame_ = -1;
};

}  // namespace engine
