#pragma once

namespace engine {
class Resources;
}

namespace app {

// The achievements screen's art, drawn in code: the medal of an achieved achievement
// ("Achievements/MedalAchieved", a gold medal on a ribbon with a gear in it) and of one not yet achieved
// ("Achievements/MedalLocked", the same shape in dull grey).
void registerAchievementArt(engine::Resources& resources);

}  // namespace app
