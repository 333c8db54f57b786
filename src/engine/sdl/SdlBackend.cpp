#include "engine/sdl/SdlBackend.h"

namespace engine {

std::unique_ptr<Backend> createWindowBackend(std::string& error) {
    error = "the window backend is not built yet";
    return nullptr;
}

}  // namespace engine
