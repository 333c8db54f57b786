#pragma once

#include <optional>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Widget.h"
#include "engine/World.h"

namespace engine {

// A viewport of the widget's size onto a larger content object, scrolled as a phone's lists are: the content
// follows the finger, keeps its momentum when let go and slows down, and stops at both ends, where a drag
// beyond the end stretches like a rubber band and springs back. The mouse wheel scrolls it too.
//
// The content position is the content object's local position (in the view's own units; pointer points are
// scene points and are converted). The scroll range is what keeps the content's box over the viewport: the
// box is that of the widgets under the content, grown by padding, measured when a drag or a wheel turn
// begins.
class ScrollView : public Widget {
public:
    Ref<SceneObject> content;
    bool vertical = true;
    bool horizontal = false;
    // Room left between the ends of the content's box and the viewport's edges (view units).
    Vec2 padding{0, 0};
    // The share of its speed a flung content keeps after one second.
    float decelerationRate = 0.135f;
    // About how long the spring takes to pull a stretched content back (seconds).
    float elasticity = 0.1f;
    // How far one wheel click scrolls, as a share of the viewport.
    float wheelShare = 0.12f;

    Vec2 contentPosition() const;
    // Puts the content there at once and stops any momentum.
    void setContentPosition(Vec2 position);
    Vec2 velocity() const { return velocity_; }
    bool dragging() const { return dragging_; }
    // Content positions between which it rests (x, then y); absent before the content's box was measured.
    std::optional<Vec2> lowestPosition() const { return low_; }
    std::optional<Vec2> highestPosition() const { return high_; }

    bool interactive() const override { return true; }
    bool followsDrags() const override { return true; }
    void onPointerDown(Vec2 point) override;
    void onPointerDrag(Vec2 point) override;
    void onPointerUp(Vec2 point, bool inside) override;
    // Wheel clicks: positive turns show what lies above (or to the left).
    void scrollByWheel(float clicks);

protected:
    void onUpdate() override;
    void onDisable() override;

protected:
    // Listed with the world, where drawing finds the viewports to clip to.
    void onCreate() override { world().list(*this); }
    void onDestroy() override { world().unlist(*this); }

private:
    Vec2 toViewUnits(Vec2 scenePoint) const;
    void measureRange();
    Vec2 clampToRange(Vec2 position) const;
    Vec2 stretched(Vec2 unlimited) const;
    Vec2 unstretched(Vec2 position) const;
    void settle(float seconds);

    bool dragging_ = false;
    Vec2 pointer_;             // the last pointer point, in view units
    Vec2 unlimited_;           // where the drag would put the content without the ends
    Vec2 previous_;            // the content position at the last frame, for the drag's speed
    Vec2 velocity_;            // view units per second
    Vec2 springSpeed_;         // the spring's own speed, per axis
    std::optional<Vec2> low_;  // the scroll range
    std::optional<Vec2> high_;
};

}  // namespace engine
