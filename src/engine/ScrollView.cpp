/*
 * Moves a content object under a viewport by drag, wheel and momentum. Pressing measures the range
 * and starts a drag; each drag event adds to an unlimited position, from which the shown,
 * stretched one is computed. While the drag lasts, onUpdate samples its speed into velocity_;
 * after release it hands over to settle, which lets the content glide on inside the range or
 * springs it back from outside. The limits low_ and high_ serve dragging, wheel and settling
 * alike.
 */
#include "engine/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

namespace {

// How far content dragged past an end shows: less and less of the extra distance, never more than the view.
float rubber(float beyond, float viewLength) {
    if (viewLength <= 0) {
        return 0;
    }
    const float sign = beyond < 0 ? -1.0f : 1.0f;
    // Near zero the stretch follows at about 0.55 of the drag, then flattens: 100 units beyond in
    // a view of 100 give 1 - 1 / 1.55, so about 35 show.
    return sign * (1 - 1 / (std::fabs(beyond) * 0.55f / viewLength + 1)) * viewLength;
}

// The extra drag distance that shows as this stretch (the inverse of rubber).
float unrubber(float shown, float viewLength) {
    if (viewLength <= 0) {
        return 0;
    }
    const float sign = shown < 0 ? -1.0f : 1.0f;
    // The cap keeps the division below finite: a share of 1, a whole view of stretch, would divide
    // by zero.
    const float share = std::min(std::fabs(shown) / viewLength, 0.99f);
    return sign * (1 / (1 - share) - 1) * viewLength / 0.55f;
}

// A critically damped spring toward the target over about smoothTime seconds.
float springTowards(float current, float target, float& speed, float smoothTime, float seconds) {
    const float omega = 2 / std::max(smoothTime, 1e-4f);
    const float x = omega * seconds;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame. With smoothTime 0.1
    // and a frame of 0.02 s, omega is 20, x is 0.4 and decay about 0.67.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * seconds;
    speed = (speed - omega * pull) * decay;
    const float result = target + (change + pull) * decay;
    // Overshooting the target means the spring has arrived.
    if ((target - current > 0) == (result > target)) {
        speed = 0;
        return target;
    }
    return result;
}

}  // namespace

Vec2 ScrollView::contentPosition() const {
    auto* node = content.get();
    return node != nullptr ? node->localPosition().xy() : Vec2{};
}

void ScrollView::setContentPosition(Vec2 position) {
    if (auto* node = content.get()) {
        const Vec3 old = node->localPosition();
        node->setLocalPosition({position.x, position.y, old.z});
    }
    velocity_ = {};
    springSpeed_ = {};
}

Vec2 ScrollView::toViewUnits(Vec2 scenePoint) const {
    const Vec3 scale = object().worldScale();
    return {scale.x != 0 ? scenePoint.x / scale.x : scenePoint.x,
            scale.y != 0 ? scenePoint.y / scale.y : scenePoint.y};
}

void ScrollView::measureRange() {
    auto* node = content.get();
    if (node == nullptr) {
        return;
    }
    const Vec3 viewScale = object().worldScale();
    const Vec3 viewCentre = object().position();
    const Vec2 at = contentPosition();
    constexpr float kHuge = std::numeric_limits<float>::max();
    Vec2 least{kHuge, kHuge};
    Vec2 most{-kHuge, -kHuge};
    // Subtracting the content position makes the box independent of how far the content is
    // scrolled, so measuring again midway gives the same range.
    for (auto& widget : node->getComponentsInChildren<Widget>()) {
        const Vec3 centre = widget->object().position();
        const Vec3 scale = widget->object().worldScale();
        // The widget's box in the content's own units.
        const Vec2 middle = toViewUnits({centre.x - viewCentre.x, centre.y - viewCentre.y}) - at;
        const Vec2 half{widget->size.x * scale.x / viewScale.x * 0.5f,
                        widget->size.y * scale.y / viewScale.y * 0.5f};
        least = {std::min(least.x, middle.x - std::fabs(half.x)),
                 std::min(least.y, middle.y - std::fabs(half.y))};
        most = {std::max(most.x, middle.x + std::fabs(half.x)),
                std::max(most.y, middle.y + std::fabs(half.y))};
    }
    // With no widgets the bounds keep their starting values, least above most, and the range
    // measured before stays in force.
    if (least.x > most.x) {
        return;
    }
    least = least - padding;
    most = most + padding;
    const Vec2 half = size * 0.5f;
    // The content's top stays at or above the view's top and its bottom at or below the view's bottom (and
    // the same for the sides); a content smaller than the view rests with its top (or left edge) at the
    // view's.
    const float lowY = half.y - most.y;
    // For a view 100 high and a box from -300 to 0, lowY is 50 and highY 250. A box from -40 to 0
    // would give -10 for highY, so it is raised to lowY: both ends meet, and std::clamp gets the
    // ordered bounds it requires.
    const float highY = std::max(-half.y - least.y, lowY);
    const float highX = -half.x - least.x;
    const float lowX = std::min(half.x - most.x, highX);
    low_ = Vec2{lowX, lowY};
    high_ = Vec2{highX, highY};
}

Vec2 ScrollView::clampToRange(Vec2 position) const {
    if (!low_ || !high_) {
        return position;
    }
    return {horizontal ? std::clamp(position.x, low_->x, high_->x) : position.x,
            vertical ? std::clamp(position.y, low_->y, high_->y) : position.y};
}

Vec2 ScrollView::stretched(Vec2 unlimited) const {
    const Vec2 inside = clampToRange(unlimited);
    return {inside.x + rubber(unlimited.x - inside.x, size.x),
            inside.y + rubber(unlimited.y - inside.y, size.y)};
}

Vec2 ScrollView::unstretched(Vec2 position) const {
    const Vec2 inside = clampToRange(position);
    return {inside.x + unrubber(position.x - inside.x, size.x),
            inside.y + unrubber(position.y - inside.y, size.y)};
}

void ScrollView::onPointerDown(Vec2 point) {
    if (!isActiveAndEnabled()) {
        return;
    }
    // Measured first, because unstretched needs the current range to tell which part of the
    // position is stretch.
    measureRange();
    dragging_ = true;
    pointer_ = toViewUnits(point);
    // Starting from the undamped position keeps content caught while springing back from jumping
    // at the first drag.
    unlimited_ = unstretched(contentPosition());
    previous_ = contentPosition();
    velocity_ = {};
    springSpeed_ = {};
}

void ScrollView::onPointerDrag(Vec2 point) {
    if (!dragging_ || !isActiveAndEnabled()) {
        return;
    }
    const Vec2 here = toViewUnits(point);
    const Vec2 delta = here - pointer_;
    pointer_ = here;
    unlimited_.x += horizontal ? delta.x : 0.0f;
    unlimited_.y += vertical ? delta.y : 0.0f;
    // Derived from the whole drag so far; adding each step to the shown position would damp the
    // stretch again and again, and dragging back would not retrace it.
    const Vec2 shown = stretched(unlimited_);
    if (auto* node = content.get()) {
        const Vec3 old = node->localPosition();
        node->setLocalPosition({shown.x, shown.y, old.z});
    }
}

void ScrollView::onPointerUp(Vec2 /*point*/, bool /*inside*/) {
    dragging_ = false;
}

void ScrollView::scrollByWheel(float clicks) {
    if (!isActiveAndEnabled() || content.get() == nullptr) {
        return;
    }
    measureRange();
    Vec2 position = contentPosition();
    // A turn away from the player shows what lies above: the content moves down.
    if (vertical) {
        position.y -= clicks * wheelShare * size.y;
    } else if (horizontal) {
        position.x += clicks * wheelShare * size.x;
    }
    setContentPosition(clampToRange(position));
}

void ScrollView::onDisable() {
    dragging_ = false;
    velocity_ = {};
    springSpeed_ = {};
}

void ScrollView::onUpdate() {
    const float seconds = world().time().deltaTime();
    if (seconds <= 0 || content.get() == nullptr) {
        return;
    }
    if (dragging_) {
        // The speed of the last few frames, so that a fling keeps the speed the finger had.
        const Vec2 position = contentPosition();
        const Vec2 now = (position - previous_) * (1 / seconds);
        // A frame of 0.02 s blends in a fifth of the new speed; one of 0.1 s or longer replaces
        // the old speed entirely.
        const float blend = std::min(1.0f, seconds * 10);
        velocity_ = velocity_ + (now - velocity_) * blend;
        previous_ = position;
        return;
    }
    settle(seconds);
}

void ScrollView::settle(float seconds) {
    Vec2 position = contentPosition();
    const Vec2 inside = clampToRange(position);
    const float still = 0.01f * std::max(size.x, size.y);
    auto axis = [&](float& at, float target, float& speed, float& spring) {
        if (at != target) {
            speed = 0;
            at = springTowards(at, target, spring, elasticity, seconds);
            // The spring only nears its target, so the content is snapped there within a
            // ten-thousandth of the longer side: 0.05 units for a side of 500.
            if (std::fabs(at - target) < still * 0.01f) {
                at = target;
                spring = 0;
            }
            return;
        }
        // The power makes the slowing independent of the frame rate: two frames of 0.5 s keep the
        // same share as one of 1 s.
        speed *= std::pow(decelerationRate, seconds);
        if (std::fabs(speed) < still) {
            speed = 0;
        }
        at += speed * seconds;
    };
    axis(position.x, inside.x, velocity_.x, springSpeed_.x);
    axis(position.y, inside.y, velocity_.y, springSpeed_.y);
    if (position == contentPosition()) {
        return;
    }
    if (auto* node = content.get()) {
        const Vec3 old = node->localPosition();
        node->setLocalPosition({position.x, position.y, old.z});
    }
}

}  // namespace engine
