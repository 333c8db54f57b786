/*
 * Keeps the tree of scene objects and carries each component through creation, enabling, starting,
 * updating, disabling and destruction. New components and activation changes end in
 * refreshComponent, which compares a component's flags with its current state, makes the calls
 * that are due and queues it for runPendingStarts and update. Destroyed objects and components
 * wait in queues until flushDestroyed makes their last calls and takes them out of the tree. Game
 * code called from here can come back and change the same lists, so the loops work on copies,
 * moved-out queues or a count fixed beforehand, and flags are set before the call they guard.
 */
#include "engine/World.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// The log and the clock are held by reference, so both must outlive the world, whose destructor
// can still log errors from destruction calls.
World::World(Log& log, Time& time) : log_(log), time_(time), routines_(log) {}

World::~World() {
    // Destruction calls still reach game code that may look at the world, so the objects go while it stands.
    destroyAll(false);
}

// The parent's child list, or roots_, owns the new object, while parent_ is a plain back pointer.
// With a null or already destroyed parent the object becomes a root.
Ref<SceneObject> World::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(name));
    if (parent != nullptr && !parent->isDestroyed()) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        roots_.push_back(object);
    }
    return Ref<SceneObject>(object);
}

// Two passes: all roots are compared by name before anything below them, so a root wins over a
// nested object of the same name under an earlier root. An inactive or destroyed object hides its
// whole subtree from the search.
Ref<SceneObject> World::find(std::string_view name) const {
    for (const auto& root : roots_) {
        if (root->isDestroyed() || !root->activeSelf()) {
            continue;
        }
        if (root->name() == name) {
            return Ref<SceneObject>(root);
        }
    }
    for (const auto& root : roots_) {
        if (root->isDestroyed() || !root->activeSelf()) {
            continue;
        }
        std::vector<const SceneObject*> stack{root.get()};
        while (!stack.empty()) {
            const SceneObject* node = stack.back();
            stack.pop_back();
            for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it) {
                const auto& child = *it;
                if (child->isDestroyed() || !child->activeSelf()) {
                    continue;
                }
                if (child->name() == name) {
                    return Ref<SceneObject>(child);
                }
                stack.push_back(child.get());
            }
        }
    }
    return {};
}

std::vector<Ref<SceneObject>> World::roots() const {
    std::vector<Ref<SceneObject>> result;
    for (const auto& root : roots_) {
        if (!root->isDestroyed()) {
            result.emplace_back(root);
        }
    }
    return result;
}

// Inactive objects count too; a destroyed object is skipped together with everything below it.
std::size_t World::objectCount() const {
    std::size_t count = 0;
    std::vector<const SceneObject*> stack;
    for (const auto& root : roots_) {
        stack.push_back(root.get());
    }
    while (!stack.empty()) {
        const SceneObject* node = stack.back();
        stack.pop_back();
        if (node->isDestroyed()) {
            continue;
        }
        ++count;
        for (const auto& child : node->children_) {
            stack.push_back(child.get());
        }
    }
    return count;
}

void World::list(Component& component) {
    listed_.push_back(component.weak_from_this());
}

// Entries whose component has already gone are swept out on the same pass, as they can no longer
// be told apart by address.
void World::unlist(const Component& component) {
    std::erase_if(listed_, [&](const std::weak_ptr<Component>& weak) {
        auto listed = weak.lock();
        return !listed || listed.get() == &component;
    });
}

void World::callSafely(const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        log_.error(std::string("error in ") + what + ": " + error.what());
    } catch (...) {
        log_.error(std::string("unknown error in ") + what);
    }
}

// Inside a batch the component is only remembered, in order of attachment; otherwise its lifecycle
// calls happen before this returns.
void World::attached(const std::shared_ptr<Component>& component) {
    if (batchDepth_ > 0) {
        batchPending_.push_back(component);
        return;
    }
    refreshComponent(component);
}

// Batches nest: with two open, the first close takes the depth from 2 to 1 and returns, and the
// second reaches 0 and does the work. The pending list is moved out first because an onCreate may
// attach components or open a batch of its own. Components destroyed or separated from their owner
// in the meantime get no calls.
void World::closeBatch() {
    if (--batchDepth_ > 0) {
        return;
    }
    auto pending = std::move(batchPending_);
    batchPending_.clear();
    for (auto& component : pending) {
        if (!component->isDestroyed() && component->owner_ != nullptr) {
            refreshComponent(component);
        }
    }
}

void World::refreshActivation(SceneObject& object) {
    if (batchDepth_ > 0) {
        return;  // the batch's close brings every new component up to date
    }
    // The copies keep the loop valid, and its elements alive, when a lifecycle call adds or
    // removes components or children.
    for (auto& component : std::vector<std::shared_ptr<Component>>(object.components_)) {
        refreshComponent(component);
    }
    for (auto& child : std::vector<std::shared_ptr<SceneObject>>(object.children_)) {
        if (!child->isDestroyed()) {
            refreshActivation(*child);
        }
    }
}

void World::refreshComponent(const std::shared_ptr<Component>& component) {
    if (component->owner_ == nullptr) {
        return;
    }
    const bool objectActive = component->owner_->activeInHierarchy();
    if (!component->destroyed_ && objectActive && !component->created_) {
        // Set before the call, so a refresh triggered from within onCreate doesn't create the
        // component twice, and one whose onCreate throws isn't created again.
        component->created_ = true;
        callSafely("onCreate", [&] { component->onCreate(); });
    }
    // Asked only after onCreate, since game code there can change the answer.
    const bool shouldBeLive = component->isActiveAndEnabled();
    if (shouldBeLive && !component->live_) {
        component->live_ = true;
        // onStart happens once in a component's life, so enabling it again queues nothing once it
        // has started, nor while it is still waiting in the queue.
        if (!component->started_ && !component->startQueued_) {
            component->startQueued_ = true;
            pendingStarts_.push_back(component);
        }
        // A component disabled and enabled again before the stale entries are dropped still has
        // its entry; the flag keeps it from being listed, and so updated, twice.
        if (!component->inUpdateOrder_) {
            component->inUpdateOrder_ = true;
            updateOrder_.push_back(component);
        }
        if (!component->inTickOrder_ && !component->tickless_) {
            component->inTickOrder_ = true;
            tickOrder_.push_back(component);
        }
        callSafely("onEnable", [&] { component->onEnable(); });
    } else if (!shouldBeLive && component->live_) {
        component->live_ = false;
        ordersStale_ = true;
        // Routines stop only when the object itself is inactive; a component that is merely
        // disabled keeps its routines running.
        if (!objectActive) {
            routines_.stopAll(component.get());
        }
        callSafely("onDisable", [&] { component->onDisable(); });
    }
}

// Each round takes the whole queue, and starts queued meanwhile go to the next round. After 64
// rounds whatever is left stays queued for the next call, so components that keep creating others
// can't hang the frame.
void World::runPendingStarts() {
    // A start may create components whose own start belongs before the next update too.
    for (int round = 0; round < 64 && !pendingStarts_.empty(); ++round) {
        auto pending = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& weak : pending) {
            auto component = weak.lock();
            if (!component) {
                continue;
            }
            // Cleared even when the start is skipped below, so that a component disabled before
            // its start can be queued again when it is next enabled.
            component->startQueued_ = false;
            if (component->started_ || !component->live_ || component->destroyed_) {
                continue;
            }
            component->started_ = true;
            callSafely("onStart", [&] { component->onStart(); });
        }
    }
}

void World::update() {
    // The count is fixed up front, so components enabled during this pass get their first update
    // in the next one. Access is by index because such additions can reallocate the list, and
    // stale entries are removed only after the loop so that the indexes hold.
    const std::size_t count = tickOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto component = tickOrder_[i].lock();
        if (component && component->live_ && component->started_ && !component->destroyed_) {
            callSafely("onUpdate", [&] { component->onUpdate(); });
            ordersStale_ = ordersStale_ || component->tickless_;
        }
    }
    if (ordersStale_) {
        dropStaleOrders();
    }
}

// Clearing the membership flags along with the entries lets refreshComponent append a component
// again when it is next enabled. A live component that is tickless leaves tickOrder_ only and
// stays in updateOrder_, which notifyAppPause walks.
void World::dropStaleOrders() {
    ordersStale_ = false;
    std::erase_if(updateOrder_, [](const std::weak_ptr<Component>& weak) {
        auto component = weak.lock();
        if (component && !component->live_) {
            component->inUpdateOrder_ = false;
        }
        return !component || !component->live_;
    });
    std::erase_if(tickOrder_, [](const std::weak_ptr<Component>& weak) {
        auto component = weak.lock();
        const bool drop = !component || !component->live_ || component->tickless_;
        if (component && drop) {
            component->inTickOrder_ = false;
        }
        return drop;
    });
}

// Negative delays and periods count as 0. A delay of 0 is due at the current game time, so the
// next runDelayedCalls picks it up.
void World::addDelayedCall(Component& owner, std::string_view operation, float delay, float period) {
    delayedCalls_.push_back(DelayedCall{owner.weak_from_this(), &owner, std::string(operation),
                                        time_.time() + static_cast<double>(std::max(delay, 0.0f)),
                                        static_cast<double>(std::max(period, 0.0f))});
}

// An empty operation matches all of the owner's calls. Entries are only marked, because this may
// be called from an operation while runDelayedCalls is walking the list; that method erases them
// at its end.
void World::cancelDelayedCalls(const Component* owner, std::string_view operation) {
    for (auto& call : delayedCalls_) {
        if (call.ownerAddress == owner && (operation.empty() || call.operation == operation)) {
            call.cancelled = true;
        }
    }
}

bool World::hasDelayedCall(const Component* owner, std::string_view operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& call) {
        return !call.cancelled && call.ownerAddress == owner &&
               (operation.empty() || call.operation == operation);
    });
}

void World::runDelayedCalls() {
    const double now = time_.time();
    // Calls scheduled by the operations below lie past this count and wait for the next run, even
    // with no delay.
    const std::size_t count = delayedCalls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // By index: a call may schedule more calls.
        if (delayedCalls_[i].cancelled || delayedCalls_[i].dueTime > now) {
            continue;
        }
        auto owner = delayedCalls_[i].owner.lock();
        if (!owner || owner->isDestroyed()) {
            delayedCalls_[i].cancelled = true;
            continue;
        }
        // Copied because the operation may schedule calls, which can reallocate the list and move
        // the entry it came from.
        const std::string operation = delayedCalls_[i].operation;
        if (delayedCalls_[i].period > 0) {
            // One call per frame at most, as a frame is the finest grain the game sees.
            do {
                // Missed repeats are dropped, not made up: due at 1.0 with period 0.5 and now at
                // 2.2, the due time steps to 1.5, 2.0 and 2.5, and the operation is called once.
                delayedCalls_[i].dueTime += delayedCalls_[i].period;
            } while (delayedCalls_[i].dueTime <= now);
        } else {
            // Marked before the call, so hasDelayedCall no longer reports a single call while its
            // operation runs, and the operation can schedule itself anew.
            delayedCalls_[i].cancelled = true;
        }
        if (!owner->callOperation(operation)) {
            log_.error("no operation named \"" + operation + "\" to call");
        }
    }
    std::erase_if(delayedCalls_, [](const DelayedCall& call) { return call.cancelled; });
}

void World::runRoutines() {
    routines_.runRoutinePhase(time_.time(), time_.frameCount());
}

void World::runEndOfFrameRoutines() {
    routines_.runEndOfFramePhase(time_.time(), time_.frameCount());
}

// The queue shares ownership, which keeps the object alive until flushDestroyed has made its last
// calls.
void World::queueDestroyed(std::shared_ptr<SceneObject> object) {
    destroyedObjects_.push_back(std::move(object));
}

void World::queueDestroyed(std::shared_ptr<Component> component) {
    destroyedComponents_.push_back(std::move(component));
}

// The flags make this harmless to repeat, as when a component and its object are both queued. A
// component that was never created gets no onDestroy.
void World::finishDestroying(Component& component) {
    if (component.live_) {
        component.live_ = false;
        ordersStale_ = true;
        callSafely("onDisable", [&] { component.onDisable(); });
    }
    if (component.created_) {
        component.created_ = false;
        callSafely("onDestroy", [&] { component.onDestroy(); });
    }
}

void World::finishDestroying(SceneObject& object) {
    for (auto& component : std::vector<std::shared_ptr<Component>>(object.components_)) {
        finishDestroying(*component);
    }
    for (auto& child : std::vector<std::shared_ptr<SceneObject>>(object.children_)) {
        finishDestroying(*child);
    }
}

// Removing the entry gives up the tree's ownership, so the caller must hold the object itself, as
// flushDestroyed does through its moved-out list.
void World::detach(SceneObject& object) {
    auto& siblings = object.parent_ != nullptr ? object.parent_->children_ : roots_;
    std::erase_if(siblings, [&](const std::shared_ptr<SceneObject>& node) { return node.get() == &object; });
    object.parent_ = nullptr;
}

void World::flushDestroyed() {
    // Destruction calls may destroy more; keep going until nothing is left.
    for (int round = 0; round < 64 && (!destroyedObjects_.empty() || !destroyedComponents_.empty());
         ++round) {
        auto components = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (auto& component : components) {
            finishDestroying(*component);
            if (component->owner_ != nullptr) {
                std::erase(component->owner_->components_, component);
                // Without an owner, refreshComponent ignores the component from here on.
                component->owner_ = nullptr;
            }
        }
        auto objects = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (auto& object : objects) {
            finishDestroying(*object);
        }
        // A separate loop, so that the whole group has had its destruction calls before any of its
        // objects leaves the tree.
        for (auto& object : objects) {
            detach(*object);
        }
        // The last owners go here; a destructor of a component may not reach the world any more.
    }
}

void World::destroyAll(bool keepSurvivors) {
    for (auto& root : std::vector<std::shared_ptr<SceneObject>>(roots_)) {
        if (!root->isDestroyed() && !(keepSurvivors && root->survivesSceneLoad())) {
            root->destroy();
        }
    }
    flushDestroyed();
}

// Goes through updateOrder_ rather than tickOrder_ so that live components without updates are
// told too. The list may still hold components disabled since the last update, hence the check of
// live_.
void World::notifyAppPause(bool paused) {
    for (auto& weak : std::vector<std::weak_ptr<Component>>(updateOrder_)) {
        auto component = weak.lock();
        if (component && component->live_) {
            callSafely("onAppPause", [&] { component->onAppPause(paused); });
        }
    }
}

}  // namespace engine
