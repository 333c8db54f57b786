/*
 * Swaps the intact plate for the cracked one; a repeated call changes nothing more.
 */
#include "board/SolidGearView.h"

void SolidGearView::ChangeSolidGearImage() {
    if (auto* intact = solidViewRenderer.get()) {
        intact->setEnabled(false);
    }
    if (auto* cracked = solidViewRenderer2.get()) {
        cracked->setEnabled(true);
    }
}
