#pragma once

namespace engine {
class Resources;
}

namespace app {

// The art of the result, pause and help screens, drawn in code: the framed panel, stars, the broken heart,
// the life bar, the buttons' icons and the help pages' pictures ("Result/..." and "Help/..."), and the two
// jingles "Result/Win" and "Result/Lose".
void registerResultArt(engine::Resources& resources);

}  // namespace app
