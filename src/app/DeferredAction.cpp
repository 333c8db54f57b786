#include "app/DeferredAction.h"

#include <utility>

#include "engine/SceneObject.h"
#include "engine/World.h"

namespace app {

void DeferredAction::schedule(engine::World& world, std::string name, std::function<bool()> ready,
                              std::function<void()> action) {
    auto& deferred = world.createObject(std::move(name))->addComponent<DeferredAction>();
    deferred.ready = std::move(ready);
    deferred.action = std::move(action);
}

void DeferredAction::onStart() {
    startRoutine(waitAndRun());
}

engine::Routine DeferredAction::waitAndRun() {
    // At least one whole frame first: what the action acts on starts in the frame after it was made.
    co_await engine::wait::nextFrame();
    if (ready) {
        co_await engine::wait::until(ready);
    }
    if (action) {
        action();
    }
    object().destroy();
}

}  // namespace app
