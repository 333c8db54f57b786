#pragma once

#include "board/GearView.h"
#include "engine/Animator.h"

// The view of a colour-change gear: shakes when its gear changes and passes completed moves on to it.
class ColorChangeGearView : public GearView {
public:
    void ShakeOnChange();

protected:
    void onStart() override;
    void onMoveCompleted() override;

private:
    engine::Ref<engine::Animator> animator;
};
