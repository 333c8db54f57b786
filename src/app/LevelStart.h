#pragma once

#include <optional>
#include <string>

#include "board/Control.h"
#include "boardmodel/LevelType.h"

namespace engine {
class Engine;
}

namespace app {

// Levels 1 to 10 match by colour, 11 to 20 by number, 21 to 30 by both.
LevelType levelTypeOfLevel(int levelNumber);
bool isPlayableLevel(int levelNumber);

// Whether a start needs a life, as a start from the level map does. The in-level screens of --open stand
// over their level without one.
enum class LifeRule { NeedsALife, Showcase };

// Starts level N at once, as the level map would: the single-instance services, the gear templates, the level
// read from "levelConfig", and the scene object "IGamePlayMode" with the game-play mode set up and started.
// Without a control, the stored "Control" setting is used. False, with a line in the log and the reason in
// `why` when given, when the level cannot be read or (NeedsALife) the player has no life left.
bool startLevel(engine::Engine& engine, int levelNumber, std::optional<Control> control,
                LifeRule rule = LifeRule::NeedsALife, std::string* why = nullptr);

// One JSON line on the level started by startLevel: counters, result, lives and the board (8 rows from the
// bottom, each 8 cells of [number, spriteIndex, gearType] or null). After the level has ended it tells how
// it stood in its last frame.
std::string levelSummary(engine::Engine& engine);

}  // namespace app
