#pragma once

namespace engine {
class Resources;
}

namespace app {

// The achievements screen "AchievementUI" (a full-screen panel with a title, a scrolling list of rows and a
// close button) and its row "AchievementRow" (medal, heading, description). Registers the medal art too when
// it is missing.
void registerAchievementTemplates(engine::Resources& resources);

}  // namespace app
