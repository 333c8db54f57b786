#include "engine/SceneObject.h"

#include <cmath>
#include <numbers>

#include "engine/World.h"

namespace engine {

namespace {

// Takes a notice's snapshot off its stack when the notice is done, also when a receiver throws past it.
template <class Stack>
class NoticeStackMark {
public:
    NoticeStackMark(Stack& stack, std::size_t size) : stack_(stack), size_(size) {}
    ~NoticeStackMark() { stack_.resize(size_); }
    NoticeStackMark(const NoticeStackMark&) = delete;
    NoticeStackMark& operator=(const NoticeStackMark&) = delete;

private:
    Stack& stack_;
    std::size_t size_;
};

// Hands each live item of the list, as it stood when the notice reached it, to send. The snapshot is kept on
// one of the world's notice stacks and read by index, so that a notice to a whole board allocates nothing per
// object; a nested notice stacks its own above it and takes it off before it returns.
template <class Item, class Send>
void sendToSnapshot(std::vector<std::shared_ptr<Item>>& stack,
                    const std::vector<std::shared_ptr<Item>>& items, Send send) {
    const std::size_t first = stack.size();
    const NoticeStackMark mark(stack, first);
    for (const auto& item : items) {
        if (!item->isDestroyed()) {
            stack.push_back(item);
        }
    }
    const std::size_t end = stack.size();
    for (std::size_t index = first; index < end; ++index) {
        const auto item = std::move(stack[index]);
        if (!item->isDestroyed()) {
            send(*item);
        }
    }
}

Vec3 rotateZ(Vec3 v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
// Most objects stand unturned: the check is inlined where a position is worked out, the turn is not.
inline Vec3 turned(Vec3 v, float degrees) {
    return degrees == 0.0f ? v : rotateZ(v, degrees);
}
}  // namespace

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    for (auto& component : components_) {
        component->owner_ = nullptr;
    }
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
        if (!node->active_ || node->destroyed_) {
            return false;
        }
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active || destroyed_) {
        return;
    }
    active_ = active;
    world_.refreshActivation(*this);
}

void SceneObject::destroy() {
    if (destroyed_) {
        return;
    }
    markDestroyed();
    world_.queueDestroyed(shared_from_this());
}

void SceneObject::markDestroyed() {
    destroyed_ = true;
    for (auto& component : components_) {
        if (!component->destroyed_) {
            component->destroyed_ = true;
            world_.routines().stopAll(component.get());
            world_.cancelDelayedCalls(component.get(), {});
        }
    }
    for (auto& child : children_) {
        if (!child->destroyed_) {
            child->markDestroyed();
        }
    }
}

Ref<SceneObject> SceneObject::parent() const {
    return parent_ ? parent_->ref() : Ref<SceneObject>();
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this || destroyed_) {
        return;
    }
    for (const SceneObject* node = parent; node != nullptr; node = node->parent_) {
        if (node == this) {
            return;  // would make a cycle
        }
    }
    const Vec3 worldPosition = position();
    auto self = shared_from_this();
    world_.detach(*this);
    if (parent != nullptr) {
        parent_ = parent;
        parent->children_.push_back(self);
    } else {
        world_.roots_.push_back(self);
    }
    if (keepWorldPosition) {
        setPosition(worldPosition);
    }
    world_.refreshActivation(*this);
}

std::vector<Ref<SceneObject>> SceneObject::children() const {
    std::vector<Ref<SceneObject>> result;
    for (const auto& child : children_) {
        if (!child->destroyed_) {
            result.emplace_back(child);
        }
    }
    return result;
}

Ref<SceneObject> SceneObject::findChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (!child->destroyed_ && child->name_ == name) {
            return Ref<SceneObject>(child);
        }
    }
    return {};
}

Ref<SceneObject> SceneObject::findDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->destroyed_) {
            continue;
        }
        if (child->name_ == name) {
            return Ref<SceneObject>(child);
        }
        if (auto found = child->findDescendant(name)) {
            return found;
        }
    }
    return {};
}

Ref<SceneObject> SceneObject::createChild(std::string name) {
    return world_.createObject(std::move(name), this);
}

SceneObject::WorldFrame SceneObject::parentFrame() const {
    const SceneObject& up = *parent_;
    return up.parent_ == nullptr ? WorldFrame{up.localPosition_, up.localScale_, up.localRotation_}
                                 : up.worldFrame();
}

SceneObject::WorldFrame SceneObject::worldFrame() const {
    if (parent_ == nullptr) {
        return {localPosition_, localScale_, localRotation_};
    }
    // The same arithmetic, in the same order, as position(), worldScale() and worldRotation() each did
    // walking the parents on their own: a replay comes out the same to the last bit.
    const WorldFrame up = parentFrame();
    const Vec3 scaled{localPosition_.x * up.scale.x, localPosition_.y * up.scale.y,
                      localPosition_.z * up.scale.z};
    return {up.position + turned(scaled, up.rotation),
            {localScale_.x * up.scale.x, localScale_.y * up.scale.y, localScale_.z * up.scale.z},
            up.rotation + localRotation_};
}

Vec3 SceneObject::position() const {
    return worldFrame().position;
}

void SceneObject::setPosition(Vec3 position) {
    if (parent_ == nullptr) {
        localPosition_ = position;
        return;
    }
    const WorldFrame up = parentFrame();
    const Vec3 offset = turned(position - up.position, -up.rotation);
    // Most objects stand at their parents' scale: a division by one is skipped, with the same result.
    auto divide = [](float value, float by) { return by == 0.0f ? 0.0f : by == 1.0f ? value : value / by; };
    localPosition_ = {divide(offset.x, up.scale.x), divide(offset.y, up.scale.y),
                      divide(offset.z, up.scale.z)};
}

Vec3 SceneObject::worldScale() const {
    if (parent_ == nullptr) {
        return localScale_;
    }
    const Vec3 parentScale = parent_->worldScale();
    return {localScale_.x * parentScale.x, localScale_.y * parentScale.y, localScale_.z * parentScale.z};
}

float SceneObject::worldRotation() const {
    return parent_ == nullptr ? localRotation_ : parent_->worldRotation() + localRotation_;
}

std::vector<Ref<Component>> SceneObject::components() const {
    return getComponents<Component>();
}

void SceneObject::sendNotice(std::string_view operation) {
    if (destroyed_ || !activeInHierarchy()) {
        return;
    }
    // Snapshots: a receiver may add or destroy objects while the notice travels.
    sendToSnapshot(world_.noticeComponents_, components_,
                   [operation](Component& component) { component.callOperation(operation); });
    sendToSnapshot(world_.noticeObjects_, children_,
                   [operation](SceneObject& child) { child.sendNotice(operation); });
}

void SceneObject::attach(std::shared_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(component);
    if (destroyed_) {
        component->destroyed_ = true;
        return;
    }
    world_.attached(component);
}

}  // namespace engine
