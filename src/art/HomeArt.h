#pragma once

namespace engine {
class Resources;
}

namespace app {

// The home scene's art, drawn in code: "Home/Background" (the sky behind the screen), "Home/Map" (the long
// map of hills that the level path winds through), "Home/Head" (the player's head marker), "Home/PathDot"
// (a stone of the path), "Home/Emblem" (the title gear) and the looping tune "Home/Music".
void registerHomeArt(engine::Resources& resources);

}  // namespace app
