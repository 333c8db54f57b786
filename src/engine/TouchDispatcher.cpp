#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/ScrollView.h"
#include "engine/World.h"

namespace engine {

namespace {

// How far (screen pixels) the pointer moves before a press on a button in a scroll view becomes a scroll.
constexpr float kDragSlop = 10.0f;

// The scroll view that holds the object, the object's own included.
Ref<ScrollView> enclosingScrollView(SceneObject& object) {
    for (auto node = object.ref(); node; node = node->parent()) {
        if (auto view = node->getComponent<ScrollView>(); view && view->isActiveAndEnabled()) {
            return view;
        }
    }
    return {};
}

// A scripted event carries its scene point; a platform event its screen point. Answers both.
std::pair<Vec2, Vec2> scenePoint(const Camera* camera, std::optional<Vec2> scene, Vec2 screen) {
    Vec2 point = scene ? *scene : Vec2{};
    if (camera != nullptr) {
        if (scene) {
            screen = camera->worldToScreen({point.x, point.y, 0}).xy();
        } else {
            point = camera->screenToWorld({screen.x, screen.y, 0}).xy();
        }
    } else if (!scene) {
        point = screen;
    }
    return {point, screen};
}

int canvasOrder(SceneObject& object) {
    for (auto node = object.ref(); node; node = node->parent()) {
        if (auto canvas = node->getComponent<Canvas>()) {
            return canvas->sortingOrder;
        }
    }
    return 0;
}

void touch(SceneObject& object, void (Component::*call)(), World& world) {
    for (auto& component : object.components()) {
        if (auto* target = component.get(); target != nullptr && target->isActiveAndEnabled()) {
            world.callSafely("touch", [&] { (target->*call)(); });
        }
    }
}

}  // namespace

std::vector<Ref<TouchArea>> raycastAll(const World& world, Vec2 point) {
    std::vector<std::pair<Ref<TouchArea>, std::size_t>> hits;
    auto areas = world.findComponents<TouchArea>();
    for (std::size_t i = 0; i < areas.size(); ++i) {
        if (areas[i]->isActiveAndEnabled() && areas[i]->contains(point)) {
            hits.emplace_back(areas[i], i);
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        const float za = a.first->object().position().z;
        const float zb = b.first->object().position().z;
        return za != zb ? za < zb : a.second > b.second;
    });
    std::vector<Ref<TouchArea>> result;
    for (auto& hit : hits) {
        result.push_back(hit.first);
    }
    return result;
}

Ref<Widget> widgetAt(const World& world, Vec2 point) {
    Ref<Widget> best;
    int bestOrder = 0;
    for (auto& widget : world.findComponents<Widget>()) {
        if (!widget->interactive() || !widget->isActiveAndEnabled() || !widget->contains(point)) {
            continue;
        }
        // Later widgets draw over earlier ones of the same canvas order.
        const int order = canvasOrder(widget->object());
        if (!best || order >= bestOrder) {
            best = widget;
            bestOrder = order;
        }
    }
    return best;
}

Vec2 TouchDispatcher::dispatch(World& world, Input& input, const Camera* camera, const PointerEvent& event,
                               long frame) {
    // Named copies, not structured bindings: the browser build's compiler cannot capture those.
    const auto mapped = scenePoint(camera, event.scene, event.screen);
    const Vec2 point = mapped.first;
    const Vec2 screen = mapped.second;
    switch (event.type) {
        case PointerEvent::Type::Press: {
            input.setPointer(true, screen);
            down_ = true;
            pressFrame_ = frame;
            pressScreen_ = screen;
            pressPoint_ = point;
            widget_ = widgetAt(world, point);
            touched_.reset();
            if (auto* widget = widget_.get()) {
                world.callSafely("pointer down", [&] { widget->onPointerDown(point); });
            } else {
                auto hits = raycastAll(world, point);
                if (!hits.empty()) {
                    touched_ = hits.front()->objectRef();
                    touch(*touched_, &Component::onTouchDown, world);
                }
            }
            break;
        }
        case PointerEvent::Type::Move:
            input.setPointer(down_, screen);
            handDragToScrollView(world, screen, point);
            if (auto* widget = widget_.get(); widget != nullptr && down_) {
                world.callSafely("pointer drag", [&] { widget->onPointerDrag(point); });
            }
            break;
        case PointerEvent::Type::Release:
            input.setPointer(false, screen);
            if (!down_) {
                break;
            }
            down_ = false;
            if (auto* widget = widget_.get()) {
                const bool inside = widget->contains(point);
                world.callSafely("pointer up", [&] { widget->onPointerUp(point, inside); });
            } else if (auto* object = touched_.get()) {
                touch(*object, &Component::onTouchUp, world);
            }
            widget_.reset();
            touched_.reset();
            break;
    }
    return point;
}

void TouchDispatcher::handDragToScrollView(World& world, Vec2 screen, Vec2 point) {
    auto* widget = widget_.get();
    if (widget == nullptr || !down_ || widget->followsDrags() ||
        (screen - pressScreen_).length() < kDragSlop) {
        return;
    }
    auto view = enclosingScrollView(widget->object());
    if (!view) {
        return;
    }
    // The press was the start of a scroll: the button lets go without a click, and the view scrolls from
    // where the finger came down, so that the content keeps under it.
    world.callSafely("pointer up", [&] { widget->onPointerUp(point, false); });
    widget_ = view;
    world.callSafely("pointer down", [&] { view->onPointerDown(pressPoint_); });
}

Vec2 TouchDispatcher::wheel(World& world, const Camera* camera, const WheelEvent& event) {
    const Vec2 point = scenePoint(camera, event.scene, event.screen).first;
    // The widget on top decides: a panel over a list keeps the wheel from the list beneath it.
    Ref<ScrollView> view;
    if (auto widget = widgetAt(world, point)) {
        view = enclosingScrollView(widget->object());
    }
    if (auto* target = view.get()) {
        world.callSafely("wheel", [&] { target->scrollByWheel(event.clicks); });
    }
    return point;
}

void TouchDispatcher::sendHeld(World& world, long frame) {
    if (!down_ || frame <= pressFrame_) {
        return;
    }
    if (auto* object = touched_.get()) {
        touch(*object, &Component::onTouchHeld, world);
    }
}

}  // namespace engine
