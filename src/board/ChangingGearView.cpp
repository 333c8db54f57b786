/*
 * Links a changing gear to its animator and hands completed moves to the gear.
 */
#include "board/ChangingGearView.h"

#include "board/Gear.h"
#include "engine/SceneObject.h"

void ChangingGearView::onStart() {
    GearView::onStart();
    animator = object().getComponent<engine::Animator>();
}

void ChangingGearView::ShakeOnChange() {
    // A shake can be asked for before onStart has found the animator.
    if (!animator) {
        animator = object().getComponent<engine::Animator>();
    }
    if (auto* shaking = animator.get()) {
        shaking->setTrigger("shake");
    }
}

void ChangingGearView::onMoveCompleted() {
    if (auto counting = gear) {
        counting->onMoveCompleted();
    }
}
