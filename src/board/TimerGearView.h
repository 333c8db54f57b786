#pragma once

#include <string>

#include "board/GearView.h"
#include "engine/Label.h"

// The view of a timer gear: shows the moves left and passes completed moves on to its gear.
class TimerGearView : public GearView {
public:
    engine::Ref<engine::Label> timerText;

    void SetTimerText(const std::string& textOfTimer);

protected:
    void onMoveCompleted() override;
};
