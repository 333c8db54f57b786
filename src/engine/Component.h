#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {

class SceneObject;
class World;

// Game code attached to a scene object. The engine calls the lifecycle hooks in this order: onCreate when the
// component is added (or when its object first becomes active), onEnable whenever it becomes active and
// enabled, onStart once before its first onUpdate (never inside the call that created it), onUpdate every
// frame while active and enabled, onDisable, and onDestroy at the end of the frame in which it was destroyed.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Every motion asks for its object once a frame: the check stays here, the throw out of line.
    SceneObject& object() const {
        if (owner_ == nullptr) {
            throwDetached();
        }
        return *owner_;
    }
    Ref<SceneObject> objectRef() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }
    // Marks the component destroyed at once; its onDisable and onDestroy run at the end of the frame.
    void destroy();

    template <class T = Component>
    Ref<T> ref() {
        return Ref<T>(std::dynamic_pointer_cast<T>(shared_from_this()));
    }

    // Timed routines. A started routine runs at once up to its first wait. Routines end when their component
    // is destroyed or its object becomes inactive.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // Operations callable by name: delayed and repeating calls, and notices sent down the object tree.
    void defineOperation(std::string name, std::function<void()> operation);
    bool hasOperation(std::string_view name) const;
    bool callOperation(std::string_view name);
    void invoke(std::string_view operation, float delaySeconds);
    void invokeRepeating(std::string_view operation, float delaySeconds, float periodSeconds);
    void cancelInvoke(std::string_view operation = {});
    bool isInvoking(std::string_view operation = {}) const;

    // Touches on the object's touch area: the press, every later frame while held, and the release.
    virtual void onTouchDown() {}
    virtual void onTouchHeld() {}
    virtual void onTouchUp() {}
    // Enter or Space on the object's focused touch area. False: the key counts as a tap (press and release).
    virtual bool onKeyPick() { return false; }
    // The app lost or regained the foreground.
    virtual void onAppPause(bool /*paused*/) {}

protected:
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    // A component without a tick of its own is not called again: the frame only visits those that tick.
    virtual void onUpdate() { tickless_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class World;

    [[noreturn]] static void throwDetached();

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool created_ = false;
    bool live_ = false;  // between onEnable and onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool inUpdateOrder_ = false;
    bool inTickOrder_ = false;
    bool tickless_ = false;  // its onUpdate is the one above
    std::map<std::string, std::function<void()>, std::less<>> operations_;
};

}  // namespace engine
