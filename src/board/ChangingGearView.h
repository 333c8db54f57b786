#pragma once

#include "board/GearView.h"
#include "engine/Animator.h"

// The view of a gear that changes every few moves: shakes when its gear changes and passes completed moves on
// to it.
class ChangingGearView : public GearView {
public:
    void ShakeOnChange();

protected:
    void onStart() override;
    void onMoveCompleted() override;

private:
    engine::Ref<engine::Animator> animator;
};
