/*
 * Closes once: the flag is set before the object is destroyed and the callback runs, so a repeated
 * or nested call returns at once. Each update also checks the two keys.
 */
#include "ads/AdCard.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"

void AdCard::close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    object().destroy();
    // Taken out first: the call may release what owns it.
    auto onClose = std::exchange(onClose_, nullptr);
    if (onClose) {
        onClose();
    }
}

void AdCard::onUpdate() {
    const auto& input = engine::Engine::current().input();
    if (input.keyPressed(engine::Key::Back) || input.keyPressed(engine::Key::Escape)) {
        close();
    }
}
