#include "engine/sdl/SdlSession.h"

// The system's D-Bus library keeps a buffer for the life of the process once SDL has talked to it; leak
// checks in sanitizer builds should not count it against the game.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace engine {

SdlSession::SdlSession(Uint32 subsystems, std::string& error) : subsystems_(subsystems) {
    if (SDL_InitSubSystem(subsystems) != 0) {
        error = SDL_GetError();
        return;
    }
    sdl_ = true;
    if (TTF_Init() != 0) {
        error = std::string("the font library cannot start: ") + TTF_GetError();
        return;
    }
    ttf_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) {
        TTF_Quit();
    }
    if (sdl_) {
        SDL_QuitSubSystem(subsystems_);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
            SDL_Quit();
        }
    }
}

}  // namespace engine
