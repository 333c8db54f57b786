#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class LevelMap;

// Walks the level map's head marker along the path from one level to the next, then opens the level it
// arrived at; also shows the life count on the map.
class MoveLevelHead : public engine::Component {
public:
    // Head speed in map units per second, and how near a waypoint counts as reached.
    static constexpr float kSpeed = 250.0f;
    static constexpr float kArrivalDistance = 0.1f;

    // Entry k leads from level k + 1 to level k + 2; its children, in order, are the waypoints.
    std::vector<engine::Ref<engine::SceneObject>> transitions;
    engine::Ref<engine::SceneObject> head;
    engine::Ref<engine::Label> lives;
    // Optional: the time to the next life while lives are missing, empty when they are full.
    engine::Ref<engine::Label> nextLife;

    // k is the level number minus 2: transitions[k] ends at that level.
    engine::Routine moveHeadOnTransform(int k, engine::Ref<LevelMap> levelMap);
    void transalteHead(int levelNo, engine::Ref<LevelMap> levelMap);
    bool isWalking() const { return walk_.running(); }

protected:
    void onUpdate() override;

private:
    // The size of one map unit in scene units: the map is drawn on a scaled canvas.
    float mapUnit() const;

    engine::RoutineHandle walk_;
};
