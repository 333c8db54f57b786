/*
 * Tries the ray against each touch area in the world and keeps the closest hit. Each area becomes
 * an axis-aligned rectangle in world space, and the slab test returns how far along the ray it is
 * entered. The best distance so far is the limit for later areas.
 */
#include "engine/Raycast.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"

namespace engine {

namespace {

// Distance along the ray at which it enters the rectangle, or a negative value when it misses (slab test).
float entryDistance(Vec2 origin, Vec2 direction, Vec2 low, Vec2 high) {
    // Starting at 0 discards whatever lies behind the origin: such a rectangle has a negative
    // leave, so enter exceeds it.
    float enter = 0;
    float leave = std::numeric_limits<float>::infinity();
    const float originAxes[2] = {origin.x, origin.y};
    const float directionAxes[2] = {direction.x, direction.y};
    const float lowAxes[2] = {low.x, low.y};
    const float highAxes[2] = {high.x, high.y};
    for (int axis = 0; axis < 2; ++axis) {
        // A ray parallel to this slab would divide by zero; it can only hit if the origin already
        // lies between the edges.
        if (directionAxes[axis] == 0.0f) {
            if (originAxes[axis] < lowAxes[axis] || originAxes[axis] > highAxes[axis]) {
                return -1;
            }
            continue;
        }
        float near = (lowAxes[axis] - originAxes[axis]) / directionAxes[axis];
        float far = (highAxes[axis] - originAxes[axis]) / directionAxes[axis];
        // Moving in the negative direction meets the high edge first: from 5 towards a slab 2 to
        // 4, the distances 3 and 1 swap.
        if (near > far) {
            std::swap(near, far);
        }
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) {
            return -1;
        }
    }
    return enter;
}

}  // namespace

Ref<TouchArea> raycast(const World& world, Vec2 origin, Vec2 direction, float maxDistance) {
    const float length = direction.length();
    if (length == 0.0f || std::isnan(length)) {
        return {};
    }
    // With unit length, entry distances are in world units and comparable with maxDistance.
    const Vec2 unit = direction * (1.0f / length);
    Ref<TouchArea> nearest;
    float nearestDistance = maxDistance;
    for (auto& area : world.findComponents<TouchArea>()) {
        if (!area->isActiveAndEnabled() || area->contains(origin)) {
            continue;
        }
        const Vec3 centre = area->object().position();
        const Vec3 scale = area->object().worldScale();
        // A negative scale would put low above high, hence abs; the offset keeps the sign, so it
        // is mirrored.
        const Vec2 half{area->size.x * std::abs(scale.x) * 0.5f, area->size.y * std::abs(scale.y) * 0.5f};
        const Vec2 middle{centre.x + area->offset.x * scale.x, centre.y + area->offset.y * scale.y};
        const float distance = entryDistance(origin, unit, middle - half, middle + half);
        if (distance >= 0 && distance <= nearestDistance) {
            // A first hit at exactly maxDistance counts; on a tie the earlier area stays.
            if (!nearest || distance < nearestDistance) {
                nearest = area;
                nearestDistance = distance;
            }
        }
    }
    return nearest;
}

}  // namespace engine
