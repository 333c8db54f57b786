#pragma once

#include <limits>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/TouchArea.h"

namespace engine {

class World;

// A 2D ray cast against the touch areas of active objects: the nearest area that a ray from origin along
// direction meets within maxDistance. Areas that already contain the origin are not hit, so a ray cast from
// an object's own centre finds its neighbours, not itself. Absent when nothing is met.
Ref<TouchArea> raycast(const World& world, Vec2 origin, Vec2 direction,
                       float maxDistance = std::numeric_limits<float>::infinity());

}  // namespace engine
