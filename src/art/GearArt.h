#pragma once

namespace engine {
class Resources;
}

namespace app {

// The gears' art, drawn in code: the nine colour sprites "Gears/1" to "Gears/9" (a palette that colour-blind
// players can tell apart, each with its own teeth and face pattern as well), the overlays of the special
// kinds and the board's background.
void registerGearArt(engine::Resources& resources);

// The colour of sprite "Gears/<index>", 0xRRGGBBAA; index 1 to 9.
unsigned gearColour(int index);
// The colour of the hub the gear's number stands on, 0xRRGGBBAA, and whether the number on it is black (else
// white).
unsigned gearHubColour(int index);
bool gearNumberIsDark(int index);

// The timer and change badges: their size as a share of a gear's, and where their centre stands from the
// gear's (scene units). A badge is at least 24 pixels across on the 960-pixel-tall screen.
inline constexpr float kBadgeScale = 0.46f;
inline constexpr float kBadgeOffset = 0.2f;

}  // namespace app
