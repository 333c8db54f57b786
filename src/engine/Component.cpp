/*
 * Ties a component to its scene object and to that object's world. Routines, delayed calls and
 * queued destruction are handed to the world reached through the owner, while the component itself
 * keeps its state flags and a table of named operations. Starting work needs an owner and a
 * component not yet destroyed; stopping or cancelling needs just the owner.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void Component::throwDetached() {
    throw DeadReferenceError("component is not attached to a scene object");
}

Ref<SceneObject> Component::objectRef() const {
    return owner_ ? owner_->ref() : Ref<SceneObject>();
}

// Throws DeadReferenceError through object() when there is no owner, so most methods here test
// owner_ first.
World& Component::world() const {
    return object().world();
}

// The flag is stored even while detached or destroyed; only the notice to the world is skipped.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (owner_ != nullptr && !destroyed_) {
        world().refreshComponent(shared_from_this());
    }
}

bool Component::isActiveAndEnabled() const {
    return !destroyed_ && enabled_ && owner_ != nullptr && owner_->activeInHierarchy();
}

void Component::destroy() {
    if (destroyed_ || owner_ == nullptr) {
        return;
    }
    // Set before the cleanup: from here startRoutine and invoke refuse new work, and a second
    // destroy() returns early.
    destroyed_ = true;
    World& w = world();
    w.routines().stopAll(this);
    w.cancelDelayedCalls(this, {});
    w.queueDestroyed(shared_from_this());
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (destroyed_ || owner_ == nullptr) {
        return {};
    }
    World& w = world();
    return w.routines().start(shared_from_this(), std::move(routine), w.time().time(), w.time().frameCount());
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (owner_ != nullptr) {
        world().routines().stop(handle);
    }
}

void Component::stopAllRoutines() {
    if (owner_ != nullptr) {
        world().routines().stopAll(this);
    }
}

// A name already defined gets the new operation in place of the old one.
void Component::defineOperation(std::string name, std::function<void()> operation) {
    operations_[std::move(name)] = std::move(operation);
}

bool Component::hasOperation(std::string_view name) const {
    return operations_.find(name) != operations_.end();
}

bool Component::callOperation(std::string_view name) {
    auto found = operations_.find(name);
    if (found == operations_.end()) {
        return false;
    }
    // Copied, so that an operation that redefines itself keeps running safely.
    auto operation = found->second;
    // The key is passed because a string_view need not end in a null character.
    world().callSafely(found->first.c_str(), operation);
    return true;
}

void Component::invoke(std::string_view operation, float delaySeconds) {
    if (!destroyed_ && owner_ != nullptr) {
        world().addDelayedCall(*this, operation, delaySeconds, 0);
    }
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float periodSeconds) {
    if (!destroyed_ && owner_ != nullptr) {
        world().addDelayedCall(*this, operation, delaySeconds, periodSeconds);
    }
}

void Component::cancelInvoke(std::string_view operation) {
    if (owner_ != nullptr) {
        world().cancelDelayedCalls(this, operation);
    }
}

bool Component::isInvoking(std::string_view operation) const {
    return owner_ != nullptr && owner_->world().hasDelayedCall(this, operation);
}

}  // namespace engine
