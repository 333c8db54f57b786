#pragma once

namespace engine {
class Resources;
}

namespace app {

// The screens over a level in play: "PauseUI" (the music, sound and hint settings, resume, help and home) and
// "HelpScreen" (pages on matching, the special gears, the boosters and the level's goals). Registers their
// art, and the gear and HUD art the help pages show, when it is missing.
void registerPauseTemplates(engine::Resources& resources);

}  // namespace app
