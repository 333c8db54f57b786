/*
 * Looks for the animator at start, and again on a shake if none is held, and forwards completed
 * moves to the gear.
 */
#include "board/NumberChangeGearView.h"

#include "board/Gear.h"
#include "engine/SceneObject.h"

void NumberChangeGearView::onStart() {
    GearView::onStart();
    animator = object().getComponent<engine::Animator>();
}

void NumberChangeGearView::ShakeOnChange() {
    if (!animator) {
        animator = object().getComponent<engine::Animator>();
    }
    if (auto* shaking = animator.get()) {
        shaking->setTrigger("shake");
    }
}

void NumberChangeGearView::onMoveCompleted() {
    // The local copy keeps the gear alive until the call returns.
    if (auto counting = gear) {
        counting->onMoveCompleted();
    }
}
