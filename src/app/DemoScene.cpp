#include "app/DemoScene.h"

#include "engine/Engine.h"
#include "engine/Scenes.h"

namespace app {

void registerDemoScene(engine::Engine& engine) {
    engine.scenes().add(0, "Demo", [](engine::World&) {});
}

}  // namespace app
