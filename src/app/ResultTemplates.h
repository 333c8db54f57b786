#pragma once

namespace engine {
class Resources;
}

namespace app {

// The two result screens that end a level: "GameCompletedUI" (score, high score, three stars, retry, home and
// the next level) and "GameOverUI" (lives left, the time to the next life, retry, home and the math game).
// Registers their art when it is missing.
void registerResultTemplates(engine::Resources& resources);

}  // namespace app
