#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace app {

// Sets the level map's buttons apart by progress whenever the map is shown: a completed level is green and
// shows its stars, the level to play next wears a ring, a locked level stays grey. Progress cannot change
// while the map is up (every level played reloads the home scene), so showing it once is enough.
class LevelProgressMarks : public engine::Component {
public:
    // One per level, in level order; each holds the button with its "Stars" and "CurrentRing" children.
    std::vector<engine::Ref<engine::SceneObject>> levels;

    void refresh();

protected:
    void onEnable() override { refresh(); }
};

}  // namespace app
