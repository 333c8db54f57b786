#pragma once

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace app {

// The math quiz's templates: "MathGameBoard" (the quiz with its screen and three answer buttons),
// "MathBoardComplete" (rewards, home and retry) and "MathBoardLost" (encouragement and home), and the
// quiz's music.
void registerMathTemplates(engine::Resources& resources);

// Opens the quiz over the current scene, with the progress store, lives and the seconds clock it needs.
void openMathQuiz(engine::Engine& engine);

}  // namespace app
