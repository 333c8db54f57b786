/*
 * Changes scenes with two routines that run side by side: Load fetches the scene in the background
 * and holds it back, while FadeOut darkens the screen and then lets it appear through
 * ActivateScene. They share async, the load in progress. Once the scene is loaded,
 * OnLevelFinishedLoading records its name and starts FadeIn.
 */
#include "tiledemo/GameManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SingleInstance.h"

namespace {

// Adds without clamping. fadeTransparency has only an alpha part, so a fade leaves the fader's
// red, green and blue as they are.
engine::Color plus(engine::Color a, engine::Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

engine::Color minus(engine::Color a, engine::Color b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

}  // namespace

void GameManager::onCreate() {
    // A copy stops here, before it subscribes; otherwise one scene load would start several fades
    // on the same fader.
    if (!engine::claimSingleInstance(instance, *this)) {
        return;
    }
    // The event skips listeners whose component is gone, so the instance never has to take itself off.
    engine::Engine::current().scenes().onSceneLoaded.add(this, &GameManager::OnLevelFinishedLoading);
}

void GameManager::onUpdate() {
    if (engine::Engine::current().input().keyPressed(engine::Key::Escape)) {
        ReturnToMenu();
    }
}

void GameManager::ReturnToMenu() {
    if (isReturning || currentScene == kMenuScene) {
        return;
    }
    // Must come before LoadScene, since it would also stop the routines started there. It ends a
    // fade still under way, which would pull the fader's alpha the other way.
    stopAllRoutines();
    LoadScene(kMenuScene);
    isReturning = true;
}

void GameManager::LoadScene(const std::string& sceneName) {
    GameManager* manager = instance.get();
    if (manager == nullptr) {
        return;
    }
    // Checked before any routine starts, so a wrong name does not darken the screen for nothing.
    if (engine::Engine::current().scenes().find(sceneName) == nullptr) {
        engine::logError("GameManager: there is no scene named \"" + sceneName + "\" to load");
        return;
    }
    // Load is started first so that async belongs to this scene by the time FadeOut activates it;
    // with no fader image, FadeOut reaches that point without waiting.
    manager->startRoutine(manager->Load(sceneName));
    manager->startRoutine(manager->FadeOut(manager->faderObj, manager->faderImg));
}

void GameManager::ReloadScene() {
    if (const auto* active = engine::Engine::current().scenes().active()) {
        LoadScene(active->name);
    }
}

void GameManager::ActivateScene() {
    if (async) {
        async->allowActivation = true;
    }
}

// Takes the name by value because the coroutine can outlive the caller's string.
engine::Routine GameManager::Load(std::string sceneName) {
    async = engine::Engine::current().scenes().loadInBackground(sceneName);
    if (async) {
        // Shown only once the screen is black.
        async->allowActivation = false;
        // Named, not a temporary of the co_await: g++ 12 may destroy such temporaries twice.
        auto loaded = engine::wait::until([this] { return !async || async->done(); });
        co_await loaded;
    }
    isReturning = false;
}

engine::Routine GameManager::FadeOut(engine::Ref<engine::SceneObject> faderObject,
                                     engine::Ref<engine::Image> fader) {
    if (auto* object = faderObject.get()) {
        object->setActive(true);
    }
    // Steps of 0.04 every 0.02 seconds take a clear fader to black in about half a second. The
    // reference is tested on each round because the image may go away during a wait.
    while (fader && fader->color.a < 1.0f) {
        fader->color = plus(fader->color, fadeTransparency);
        co_await engine::wait::seconds(fadeSpeed);
    }
    ActivateScene();
}

engine::Routine GameManager::FadeIn(engine::Ref<engine::SceneObject> faderObject,
                                    engine::Ref<engine::Image> fader) {
    while (fader && fader->color.a > 0.0f) {
        fader->color = minus(fader->color, fadeTransparency);
        co_await engine::wait::seconds(fadeSpeed);
    }
    if (auto* object = faderObject.get()) {
        object->setActive(false);
    }
}

void GameManager::OnLevelFinishedLoading(const engine::Scene& scene) {
    currentScene = scene.name;
    if (auto* manager = instance.get()) {
        manager->startRoutine(manager->FadeIn(manager->faderObj, manager->faderImg));
    }
}
