#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class World;

// A node of the scene graph: a name, an active flag, a parent and children, a transform and components.
// Positions are in scene units; local values are relative to the parent.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    World& world() const { return world_; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(shared_from_this()); }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    bool isDestroyed() const { return destroyed_; }
    // Gone for every query at once; onDisable and onDestroy of its components run at the end of the frame.
    void destroy();

    // Kept when another scene is loaded (applies to root objects).
    void setSurvivesSceneLoad(bool survives) { survivesSceneLoad_ = survives; }
    bool survivesSceneLoad() const { return survivesSceneLoad_; }

    // Hierarchy. Children that were destroyed are not listed.
    Ref<SceneObject> parent() const;
    void setParent(SceneObject* parent, bool keepWorldPosition = false);
    std::vector<Ref<SceneObject>> children() const;
    Ref<SceneObject> findChild(std::string_view name) const;       // direct children
    Ref<SceneObject> findDescendant(std::string_view name) const;  // depth first
    Ref<SceneObject> createChild(std::string name);

    // Transform.
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 position() const;
    void setPosition(Vec3 position);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) { localScale_ = scale; }
    Vec3 worldScale() const;
    // Rotation about the axis that looks into the screen, in degrees.
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees) { localRotation_ = degrees; }
    float worldRotation() const;

private:
    // Where the object stands in the scene, worked out in one walk up the parents.
    struct WorldFrame {
        Vec3 position;
        Vec3 scale;
        float rotation;
    };
    WorldFrame worldFrame() const;
    // The frame of the parent this object has; most parents are roots, whose frame is their own fields.
    WorldFrame parentFrame() const;

public:
    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(component);
        return result;
    }
    template <class T>
    Ref<T> getComponent() const {
        for (const auto& component : components_) {
            if (!component->isDestroyed()) {
                if (auto typed = std::dynamic_pointer_cast<T>(component)) {
                    return Ref<T>(typed);
                }
            }
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponents() const {
        std::vector<Ref<T>> found;
        appendComponents<T>(found);
        return found;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    Ref<T> getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return {};
        }
        if (auto own = getComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (!child->isDestroyed()) {
                if (auto found = child->getComponentInChildren<T>(includeInactive)) {
                    return found;
                }
            }
        }
        return {};
    }
    template <class T>
    std::vector<Ref<T>> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        collectInChildren<T>(found, includeInactive);
        return found;
    }
    std::vector<Ref<Component>> components() const;
    // The object's own lists as they stand (destroyed entries included), for the walks that run every frame
    // without calling game code, such as drawing; everyone else uses the copies above.
    std::span<const std::shared_ptr<SceneObject>> childList() const { return children_; }
    std::span<const std::shared_ptr<Component>> componentList() const { return components_; }

    // Calls the named operation on every component of this object and of its active descendants that defines
    // it.
    void sendNotice(std::string_view operation);

private:
    friend class World;
    friend class Component;

    template <class T>
    void collectInChildren(std::vector<Ref<T>>& found, bool includeInactive) const {
        if (isDestroyed() || (!includeInactive && !activeInHierarchy())) {
            return;
        }
        collectBelow<T>(found, includeInactive);
    }
    // This object counts (it is live, and active in the hierarchy unless inactive ones are asked for): so is
    // a child whose own flags allow, with no walk up the parents again. The bot asks for every gear view
    // once a frame.
    template <class T>
    void collectBelow(std::vector<Ref<T>>& found, bool includeInactive) const {
        appendComponents<T>(found);
        for (const auto& child : children_) {
            if (!child->destroyed_ && (includeInactive || child->active_)) {
                child->collectBelow<T>(found, includeInactive);
            }
        }
    }
    // This object's live components of type T, added to found in their order.
    template <class T>
    void appendComponents(std::vector<Ref<T>>& found) const {
        for (const auto& component : components_) {
            if (!component->isDestroyed()) {
                if (auto* typed = dynamic_cast<T*>(component.get())) {
                    found.emplace_back(std::shared_ptr<T>(component, typed));
                }
            }
        }
    }
    void attach(std::shared_ptr<Component> component);
    void markDestroyed();

    World& world_;
    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool survivesSceneLoad_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Vec3 localPosition_;
    Vec3 localScale_ = Vec3::one();
    float localRotation_ = 0;
};

}  // namespace engine
