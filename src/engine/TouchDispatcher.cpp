#include "engine/TouchDispatcher.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/World.h"

namespace engine {

namespace {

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
    Vec2 point = event.scene ? *event.scene : Vec2{};
    Vec2 screen = event.screen;
    if (camera != nullptr) {
        if (event.scene) {
            screen = camera->worldToScreen({point.x, point.y, 0}).xy();
        } else {
            point = camera->screenToWorld({screen.x, screen.y, 0}).xy();
        }
    } else if (!event.scene) {
        point = screen;
    }
    switch (event.type) {
        case PointerEvent::Type::Press: {
            input.setPointer(true, screen);
            down_ = true;
            pressFrame_ = frame;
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

void TouchDispatcher::sendHeld(World& world, long frame) {
    if (!down_ || frame <= pressFrame_) {
        return;
    }
    if (auto* object = touched_.get()) {
        touch(*object, &Component::onTouchHeld, world);
    }
}

}  // namespace engine
