/*
 * Holds the registered scenes and at most one requested load. A load call only records the scene,
 * its argument and perhaps a handle; applyPendingLoad later takes that record and has activate
 * empty the world and run the scene's recipe. The latest request wins, and one for an unknown
 * scene still drops the request before it.
 */
#include "engine/Scenes.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

void Scenes::add(int buildIndex, std::string name, std::function<void(World&)> build) {
    scenes_.push_back(Scene{buildIndex, std::move(name), std::move(build)});
}

const Scene* Scenes::find(int buildIndex) const {
    // With a duplicate build index the scene added first is found.
    for (const auto& scene : scenes_) {
        if (scene.buildIndex == buildIndex) {
            return &scene;
        }
    }
    return nullptr;
}

const Scene* Scenes::find(std::string_view name) const {
    for (const auto& scene : scenes_) {
        if (scene.name == name) {
            return &scene;
        }
    }
    return nullptr;
}

bool Scenes::load(int buildIndex) {
    return load(buildIndex, std::any());
}

bool Scenes::load(int buildIndex, std::any argument) {
    pending_ = find(buildIndex);
    pendingLoad_.reset();
    pendingArgument_ = std::move(argument);
    if (pending_ == nullptr) {
        log_.error("no scene with build index " + std::to_string(buildIndex));
    }
    return pending_ != nullptr;
}

bool Scenes::load(std::string_view name) {
    pending_ = find(name);
    pendingLoad_.reset();
    pendingArgument_.reset();
    if (pending_ == nullptr) {
        log_.error("no scene named \"" + std::string(name) + "\"");
    }
    return pending_ != nullptr;
}

std::shared_ptr<SceneLoad> Scenes::loadInBackground(std::string_view name) {
    if (!load(name)) {
        return nullptr;
    }
    // Created after load, which clears pendingLoad_ on each call.
    pendingLoad_ = std::make_shared<SceneLoad>();
    return pendingLoad_;
}

std::shared_ptr<SceneLoad> Scenes::loadInBackground(int buildIndex) {
    if (!load(buildIndex)) {
        return nullptr;
    }
    pendingLoad_ = std::make_shared<SceneLoad>();
    return pendingLoad_;
}

void Scenes::applyPendingLoad() {
    // A held-back request stays pending and is looked at again on the next call.
    if (pending_ == nullptr || (pendingLoad_ && !pendingLoad_->allowActivation)) {
        return;
    }
    // The pending fields are emptied before activate runs, so a load asked for by the recipe or a
    // listener stays as a new request. argument_ is filled by then, so the recipe can read it.
    const Scene* scene = pending_;
    auto load = std::move(pendingLoad_);
    pending_ = nullptr;
    argument_ = std::move(pendingArgument_);
    pendingArgument_.reset();
    activate(*scene);
    if (load) {
        load->done_ = true;
    }
}

void Scenes::loadNow(int buildIndex) {
    if (load(buildIndex)) {
        applyPendingLoad();
    }
}

void Scenes::loadNow(int buildIndex, std::any argument) {
    if (load(buildIndex, std::move(argument))) {
        applyPendingLoad();
    }
}

void Scenes::loadNow(std::string_view name) {
    if (load(name)) {
        applyPendingLoad();
    }
}

void Scenes::activate(const Scene& scene) {
    world_.destroyAll(true);
    active_ = &scene;
    // A scene without a recipe still becomes active and is announced.
    if (scene.build) {
        World::Batch batch(world_);
        world_.callSafely(scene.name.c_str(), [&] { scene.build(world_); });
    }
    onSceneLoaded.raise(scene);
}

}  // namespace engine
