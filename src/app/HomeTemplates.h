#pragma once

namespace engine {
class Resources;
}

namespace app {

// The home screen template "LevelMapScreen": one canvas carrying the LevelMap component and the screen's
// music, with the background, the main panel (title, play, settings, help, achievements, tile-swap demo), the
// level map panel, the settings, help, objectives and message panels. Registers the home art when it is
// missing.
void registerHomeTemplates(engine::Resources& resources);

}  // namespace app
