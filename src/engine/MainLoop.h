#pragma once

#include <functional>
#include <memory>

#include "engine/Engine.h"

namespace engine {

// Runs the engine's frames (Engine::run) and then `finish`, whose answer it returns. In a browser the page's
// animation callback drives the frames instead: the engine is handed to it, and the call never returns.
#ifdef __EMSCRIPTEN__
int runMainLoop(std::unique_ptr<Engine> engine, int frames, const std::function<int(Engine&)>& finish);
#else
inline int runMainLoop(std::unique_ptr<Engine> engine, int frames,
                       const std::function<int(Engine&)>& finish) {
    engine->run(frames);
    return finish(*engine);
}
#endif

}  // namespace engine
