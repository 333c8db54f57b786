#pragma once

namespace engine {
class Resources;
}

namespace app {

// Registers every template, sprite and clip that the game loads by name (gears, HUD, result, pause and help
// screens, home screen, math quiz, achievements, adverts), skipping the families that are already there.
void registerGameResources(engine::Resources& resources);

}  // namespace app
