#include "engine/MainLoop.h"

#include <emscripten.h>

#include "engine/Backend.h"
#include "engine/Time.h"

// The page's frames come from the browser's animation callback: each plays the steps that the real time
// since the last one needs and draws the last. Nothing waits inside the game, so the code needs no
// rewriting to yield to the browser, and a hidden page gets no callbacks at all. A page whose frames have
// not changed for half a second rests: a timer runs its steps 15 times a second instead, until a frame
// changes or the player touches, types or comes back (the page calls gearwork_wake).

namespace engine {

namespace {

// The engine of the page, which lives as long as the page: the browser owns the loop.
std::unique_ptr<Engine> running;

constexpr int kQuietTurns = 30;
constexpr int kRestingMilliseconds = 66;  // within the steps that one turn may make up for
int quietTurns = 0;
bool resting = false;

void wake() {
    quietTurns = 0;
    if (resting) {
        resting = false;
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    }
}

void frame() {
    Engine& engine = *running;
    if (engine.quitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    engine.advance(engine.backend().stepsDue());
    if (engine.backend().takeFrameShown()) {
        wake();
    } else if (++quietTurns >= kQuietTurns && !resting) {
        resting = true;
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, kRestingMilliseconds);
    }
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

EMSCRIPTEN_KEEPALIVE void gearwork_wake() {
    engine::wake();
}

EMSCRIPTEN_KEEPALIVE double gearwork_game_seconds() {
    return engine::running ? engine::running->time().time() : 0;
}
}
