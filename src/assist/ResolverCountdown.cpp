/*
 * Builds a resolver's countdown and takes it down again; creation returns a Ref to the component,
 * and teardown empties the caller's Ref, so a second teardown finds nothing to do.
 */
#include "assist/ResolverCountdown.h"

#include "assist/TimeCounterScheduler.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"

engine::Ref<TimeCounterScheduler> createResolverCountdown(const engine::Ref<ObjectiveGamePlayMode>& mode,
                                                          std::string name) {
    engine::World& world = engine::Engine::current().world();
    engine::SceneObject* parent = nullptr;
    if (auto* owner = mode.get()) {
        parent = &owner->object();
    }
    auto object = world.createObject(std::move(name), parent);
    return object->addComponent<TimeCounterScheduler>().ref<TimeCounterScheduler>();
}

void destroyResolverCountdown(engine::Ref<TimeCounterScheduler>& countdown) {
    if (auto* scheduler = countdown.get()) {
        scheduler->stopCounter();
        // stopCounter ends only the routine of the last start; one left over from an earlier start
        // then finds no handler to call.
        scheduler->setOnCompletionHandler({});
        scheduler->object().destroy();
    }
    countdown.reset();
}
