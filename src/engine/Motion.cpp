/*
 * Checks that an engine exists before asking it for the setting.
 */
#include "engine/Motion.h"

#include "engine/Engine.h"

namespace engine {

bool Motion::isReduced() {
    return Engine::exists() && Engine::current().motion().reduced();
}

}  // namespace engine
