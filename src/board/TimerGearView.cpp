/*
 * Displays the count it is handed and sends completed moves back to the gear.
 */
#include "board/TimerGearView.h"

#include "board/Gear.h"

void TimerGearView::SetTimerText(const std::string& textOfTimer) {
    if (auto* label = timerText.get()) {
        label->text = textOfTimer;
    }
}

void TimerGearView::onMoveCompleted() {
    // Held locally because the gear's last count calls destroyGear on this view.
    if (auto counting = gear) {
        counting->onMoveCompleted();
    }
}
