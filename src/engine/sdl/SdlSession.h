#pragma once

#include <string>

#include "engine/sdl/SdlHandles.h"

namespace engine {

// SDL's subsystems and the font library, started for as long as a backend lives. SDL counts starts, so two
// backends in one process (as in tests) can overlap.
class SdlSession {
public:
    SdlSession(Uint32 subsystems, std::string& error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

    bool ok() const { return sdl_ && ttf_; }

private:
    Uint32 subsystems_;
    bool sdl_ = false;
    bool ttf_ = false;
};

}  // namespace engine
