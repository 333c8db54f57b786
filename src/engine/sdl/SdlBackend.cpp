/*
 * Builds each backend through its own class's open and returns it as the common Backend type,
 * passing error along.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/sdl/SdlOffscreenBackend.h"
#include "engine/sdl/SdlWindowBackend.h"

namespace engine {

std::unique_ptr<Backend> createWindowBackend(std::string& error) {
    return SdlWindowBackend::open(error);
}

std::unique_ptr<Backend> createOffscreenBackend(std::string& error) {
    return SdlOffscreenBackend::open(error);
}

}  // namespace engine
