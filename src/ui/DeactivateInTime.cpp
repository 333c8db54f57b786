#include "ui/DeactivateInTime.h"

#include "engine/SceneObject.h"

void DeactivateInTime::Deactivate() {
    object().setActive(false);
}

void DeactivateInTime::onCreate() {
    defineOperation("Deactivate", [this] { Deactivate(); });
}

void DeactivateInTime::onEnable() {
    // A hide still pending from an earlier showing would cut this one short.
    cancelInvoke("Deactivate");
    invoke("Deactivate", 1.0f);
}
