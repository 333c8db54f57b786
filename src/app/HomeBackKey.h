#pragma once

class LevelMap;

namespace app {

// The back key (Escape) on the home screen as a player expects it: in a level it opens the pause screen and
// on the pause screen resumes; a help page over it closes; on the main panel it asks whether to quit the
// game, and a second press keeps playing. Everywhere else the map's own answer holds: back to the main panel.
// Builds the question under the map's screen and hands the map the answer.
void addHomeBackKey(LevelMap& map);

}  // namespace app
