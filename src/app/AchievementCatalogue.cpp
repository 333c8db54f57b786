#include "app/AchievementCatalogue.h"

#include "achievements/AchievementManager.h"
#include "engine/SceneObject.h"

namespace app {

Achievements achievementCatalogue() {
    // Each streak counts one level more than it needs (the count starts at 1), so the texts say what the
    // player really has to do: 4, 9, 14, 19 and 24 levels.
    return Achievements{{
        {1, "First Spin", "Complete 4 levels in a row with three stars", false},
        {2, "Well Oiled", "Complete 9 levels in a row with three stars", false},
        {3, "Smooth Running", "Complete 14 levels in a row with three stars", false},
        {4, "Precision Engineer", "Complete 19 levels in a row with three stars", false},
        {5, "Master of Gears", "Complete 24 levels in a row with three stars", false},
        {6, "Coming Soon", "A new challenge is on its way", false},
        {7, "Quick Turn", "Win a timed level in 30 seconds or less", false},
        {8, "Lightning Gears", "Win a timed level in 15 seconds or less", false},
        {9, "Few Turns", "Win a move level in 7 moves or less", false},
        {10, "Perfect Mesh", "Win a move level in 5 moves or less", false},
    }};
}

AchievementManager& addAchievementManager(engine::SceneObject& parent) {
    auto object = parent.createChild("AchievementManager");
    auto& manager = object->addComponent<AchievementManager>();
    manager.achievementData = achievementCatalogue();
    return manager;
}

}  // namespace app
