#include "engine/MainLoop.h"

#include <emscripten.h>

#include "engine/Backend.h"
#include "engine/Time.h"

// The page's frames come from the browser's animation callback: each plays the steps that the real time
// since the last one needs and draws the last. Nothing waits inside the game, so the code needs no
// rewriting to yield to the browser, and a hidden page gets no callbacks at all.

namespace engine {

namespace {

// The engine of the page, which lives as long as the page: the browser owns the loop.
std::unique_ptr<Engine> running;

void frame() {
    Engine& engine = *running;
    if (engine.quitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    engine.advance(engine.backend().stepsDue());
}

}  // namespace

int runMainLoop(std::unique_ptr<Engine> engine, int /*frames*/,
                const std::function<int(Engine&)>& /*finish*/) {
    running = std::move(engine);
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}

}  // namespace engine

// The page tells the game that the player left it (hidden, blurred, closed) or came back, and the browser
// test reads the game's clock.
extern "C" {

EMSCRIPTEN_KEEPALIVE void gearwork_set_away(int away) {
    if (engine::running) {
        engine::running->setAppPaused(away != 0);
    }
}

EMSCRIPTEN_KEEPALIVE double gearwork_game_seconds() {
    return engine::running ? engine::running->time().time() : 0;
}
}
