#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {

// For components that must exist once for the whole run. The first one to claim the slot keeps it and its
// root object survives scene loads; one that comes while the holder is alive destroys its own scene object at
// once (scenes that carry a copy of the component may be loaded again).
template <class T>
bool claimSingleInstance(Ref<T>& slot, T& candidate) {
    if (T* holder = slot.get(); holder != nullptr && holder != &candidate) {
        candidate.object().destroy();
        return false;
    }
    slot = candidate.template ref<T>();
    SceneObject* root = &candidate.object();
    while (SceneObject* parent = root->parent().get()) {
        root = parent;
    }
    root->setSurvivesSceneLoad(true);
    return true;
}

}  // namespace engine
