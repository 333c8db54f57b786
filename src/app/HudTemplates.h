#pragma once

namespace engine {
class Resources;
}

namespace app {

// The in-level interface templates: "GamePlayUI" (the HUD around the board, with the robot's head and its
// expressions), "Robo" (the robot's body with its turning stomach gear), "BoardType" (the board-type notice)
// and "MegaGearBox" (the mega gear's number chooser). Registers the HUD art, and the gear art it borrows,
// when they are missing.
void registerHudTemplates(engine::Resources& resources);

}  // namespace app
