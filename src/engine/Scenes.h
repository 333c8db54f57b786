#pragma once

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Log;
class World;

// A scene: a build index, a name and the recipe that fills the world with its objects.
struct Scene {
    int buildIndex = -1;
    std::string name;
    std::function<void(World&)> build;
};

// A load started in the background; it completes at the end of a frame once activation is allowed.
class SceneLoad {
public:
    bool allowActivation = true;
    bool done() const { return done_; }
    // 0.9 while held back, as the scene is ready but not yet shown; 1 when done.
    float progress() const { return done_ ? 1.0f : 0.9f; }

private:
    friend class Scenes;
    bool done_ = false;
};

// The scenes of the game by build index and by name. A load replaces every object of the current scene but
// those that survive scene loads; it takes effect at the end of the frame in which it was asked for.
class Scenes {
public:
    Scenes(World& world, Log& log) : world_(world), log_(log) {}

    void add(int buildIndex, std::string name, std::function<void(World&)> build);

    bool load(int buildIndex);
    // A load that carries a value for the scene it builds (what the new scene is to open first, say); the
    // scene reads it through argument().
    bool load(int buildIndex, std::any argument);
    bool load(std::string_view name);
    std::shared_ptr<SceneLoad> loadInBackground(std::string_view name);
    std::shared_ptr<SceneLoad> loadInBackground(int buildIndex);

    // Called by the engine at the end of a frame, and at once by loadNow (used at start-up and in tests).
    void applyPendingLoad();
    void loadNow(int buildIndex);
    void loadNow(int buildIndex, std::any argument);
    void loadNow(std::string_view name);

    // The value carried by the load that built the active scene; empty for a load without one.
    const std::any& argument() const { return argument_; }

    const Scene* active() const { return active_; }
    const Scene* find(int buildIndex) const;
    const Scene* find(std::string_view name) const;

    Event<const Scene&> onSceneLoaded;

private:
    void activate(const Scene& scene);

    World& world_;
    Log& log_;
    std::deque<Scene> scenes_;  // a deque keeps the scenes in place as more are added
    const Scene* active_ = nullptr;
    const Scene* pending_ = nullptr;
    std::shared_ptr<SceneLoad> pendingLoad_;
    std::any pendingArgument_;
    std::any argument_;
};

}  // namespace engine
