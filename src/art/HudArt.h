#pragma once

namespace engine {
class Resources;
}

namespace app {

// The HUD's art, drawn in code: panels, the booster and pause buttons, the stock badge, the chooser's number
// buttons, the robot's head, faces, body and stomach gear ("Hud/..." and "Robo/..."), and its sounds: the
// level's music loop and the robot's happy and sad blips.
void registerHudArt(engine::Resources& resources);

}  // namespace app
