/*
 * Triggers the shake of a colour-change gear and forwards completed moves to the gear it shows.
 */
#include "board/ColorChangeGearView.h"

#include "board/Gear.h"
#include "engine/SceneObject.h"

void ColorChangeGearView::onStart() {
    GearView::onStart();
    animator = object().getComponent<engine::Animator>();
}

void ColorChangeGearView::ShakeOnChange() {
    // Tries the lookup once more if onStart left the animator empty.
    if (!animator) {
        animator = object().getComponent<engine::Animator>();
    }
    if (auto* shaking = animator.get()) {
        shaking->setTrigger("shake");
    }
}

void ColorChangeGearView::onMoveCompleted() {
    if (auto counting = gear) {
        counting->onMoveCompleted();
    }
}
