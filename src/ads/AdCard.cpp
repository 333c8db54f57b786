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
    auto& input = engine::Engine::current().input();
    // Both taken, so that the screen under the card never sees the press that closed it.
    const bool back = input.takeKey(engine::Key::Back);
    if (input.takeKey(engine::Key::Escape) || back) {
        close();
    }
}
