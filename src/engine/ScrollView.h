#pragma once

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {

// A viewport of the widget's size onto a larger content object. The content position is the content object's
// local position; a drag moves it (vertically, horizontally or both) while the scroll view is enabled.
class ScrollView : public Widget {
public:
    Ref<SceneObject> content;
    bool vertical = true;
    bool horizontal = false;

    Vec2 contentPosition() const {
        auto* node = content.get();
        return node != nullptr ? node->localPosition().xy() : Vec2{};
    }
    void setContentPosition(Vec2 position) {
        if (auto* node = content.get()) {
            const Vec3 old = node->localPosition();
            node->setLocalPosition({position.x, position.y, old.z});
        }
    }

    bool interactive() const override { return true; }
    void onPointerDown(Vec2 point) override { last_ = point; }
    void onPointerDrag(Vec2 point) override {
        if (!isActiveAndEnabled()) {
            return;
        }
        const Vec2 delta = point - last_;
        last_ = point;
        Vec2 position = contentPosition();
        position.x += horizontal ? delta.x : 0.0f;
        position.y += vertical ? delta.y : 0.0f;
        setContentPosition(position);
    }

protected:
    // Listed with the world, where drawing finds the viewports to clip to.
    void onCreate() override { world().list(*this); }
    void onDestroy() override { world().unlist(*this); }

private:
    Vec2 last_;
};

}  // namespace engine
