#pragma once

#include "board/GearView.h"
#include "engine/SpriteRenderer.h"

// The view of a solid gear: an intact plate, and a cracked one shown once the gear has taken a hit.
class SolidGearView : public GearView {
public:
    engine::Ref<engine::SpriteRenderer> solidViewRenderer;
    engine::Ref<engine::SpriteRenderer> solidViewRenderer2;

    void ChangeSolidGearImage();
};
