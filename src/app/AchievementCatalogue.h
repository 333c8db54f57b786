#pragma once

#include "achievements/Achievements.h"

class AchievementManager;

namespace engine {
class SceneObject;
}

namespace app {

// The game's achievements as they stand before the player has earned any; the manager uses them until the
// save file exists, and writes them as its first content. Positions 0 to 4 are the three-star streaks, 6 and
// 7 the quick timed levels, 8 and 9 the move levels won in few moves; position 5 is not earned in play yet.
Achievements achievementCatalogue();

// The achievements manager of a scene: a child "AchievementManager" of parent, set to the catalogue.
AchievementManager& addAchievementManager(engine::SceneObject& parent);

}  // namespace app
