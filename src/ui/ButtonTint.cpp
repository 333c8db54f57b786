/*
 * Recolours the picture on every update; the disabled colour wins over the pressed one.
 */
#include "ui/ButtonTint.h"

void ButtonTint::onUpdate() {
    const auto* target = button.get();
    auto* picture = image.get();
    if (target == nullptr || picture == nullptr) {
        return;
    }
    picture->color = !target->interactable ? disabled : target->pressed() ? pressed : normal;
}
