#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"

namespace engine {

class Engine;
class Log;
class Time;
class TouchArea;

// The scene graph: owns every scene object, runs the components' lifecycle and keeps the routines and the
// delayed calls. The frame's phases are called by Engine::step in a fixed order.
class World {
public:
    World(Log& log, Time& time);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Ref<SceneObject> createObject(std::string name, SceneObject* parent = nullptr);
    // The first active object with this name (roots first, then depth first).
    Ref<SceneObject> find(std::string_view name) const;
    std::vector<Ref<SceneObject>> roots() const;
    template <class T>
    Ref<T> findComponent(bool includeInactive = false) const {
        for (const auto& root : roots_) {
            if (!root->isDestroyed()) {
                if (auto found = root->getComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> findComponents(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (const auto& root : roots_) {
            for (auto& component : root->getComponentsInChildren<T>(includeInactive)) {
                found.push_back(component);
            }
        }
        return found;
    }
    std::size_t objectCount() const;
    // Components of the few kinds looked for every frame (cameras, scroll views) list themselves here while
    // they exist, in the order they were made, so that finding them walks no tree.
    void list(Component& component);
    void unlist(const Component& component);
    const std::vector<std::weak_ptr<Component>>& listed() const { return listed_; }
    template <class T>
    std::vector<Ref<T>> listed() const {
        std::vector<Ref<T>> found;
        for (const auto& weak : listed_) {
            if (auto component = std::dynamic_pointer_cast<T>(weak.lock());
                component && component->isActiveAndEnabled()) {
                found.emplace_back(component);
            }
        }
        return found;
    }

    // While a batch is open (a template being built), components are attached without lifecycle calls; when
    // the outermost batch closes they get onCreate and onEnable in the order they were added.
    class Batch {
    public:
        explicit Batch(World& world) : world_(world) { ++world_.batchDepth_; }
        ~Batch() { world_.closeBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& world_;
    };

    // Calls into game code; an escaping error is logged with what was being called, and the frame goes on.
    void callSafely(const char* what, const std::function<void()>& call);

    // Frame phases.
    void runPendingStarts();
    void update();
    void runDelayedCalls();
    void runRoutines();
    void runEndOfFrameRoutines();
    void flushDestroyed();
    // Destroys every root object (but those that survive scene loads when asked) and flushes at once.
    void destroyAll(bool keepSurvivors);
    void notifyAppPause(bool paused);

    RoutineScheduler& routines() { return routines_; }
    Log& log() { return log_; }
    Time& time() { return time_; }

private:
    friend class SceneObject;
    friend class Component;

    struct DelayedCall {
        std::weak_ptr<Component> owner;
        const Component* ownerAddress;
        std::string operation;
        double dueTime;
        double period;  // 0 for a single call
        bool cancelled = false;
    };

    void attached(const std::shared_ptr<Component>& component);
    void refreshActivation(SceneObject& object);
    void refreshComponent(const std::shared_ptr<Component>& component);
    void dropStaleOrders();
    void closeBatch();
    void queueDestroyed(std::shared_ptr<SceneObject> object);
    void queueDestroyed(std::shared_ptr<Component> component);
    void finishDestroying(SceneObject& object);
    void finishDestroying(Component& component);
    void detach(SceneObject& object);
    void addDelayedCall(Component& owner, std::string_view operation, float delay, float period);
    void cancelDelayedCalls(const Component* owner, std::string_view operation);
    bool hasDelayedCall(const Component* owner, std::string_view operation) const;

    Log& log_;
    Time& time_;
    RoutineScheduler routines_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    // Live components in the order they were enabled, and those of them that tick. Entries of components
    // that stopped being live are dropped at the end of the next update.
    std::vector<std::weak_ptr<Component>> updateOrder_;
    std::vector<std::weak_ptr<Component>> tickOrder_;
    bool ordersStale_ = false;
    std::vector<std::weak_ptr<Component>> listed_;
    std::vector<std::weak_ptr<Component>> pendingStarts_;
    std::vector<std::shared_ptr<Component>> batchPending_;
    std::vector<std::shared_ptr<SceneObject>> destroyedObjects_;
    std::vector<std::shared_ptr<Component>> destroyedComponents_;
    std::vector<DelayedCall> delayedCalls_;
    // The snapshots of the notices under way (SceneObject::sendNotice), innermost last.
    std::vector<std::shared_ptr<Component>> noticeComponents_;
    std::vector<std::shared_ptr<SceneObject>> noticeObjects_;
    int batchDepth_ = 0;
};

}  // namespace engine
