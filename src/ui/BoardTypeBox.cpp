#include "ui/BoardTypeBox.h"

#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/BoardTypeText.h"

std::string BoardTypeBox::boardTypeTextFor(int levelNumber) {
    return ::boardTypeTextFor(levelNumber);
}

void BoardTypeBox::setMode(ObjectiveGamePlayMode& mode) {
    gamePlayMode = mode.ref<ObjectiveGamePlayMode>();
}

void BoardTypeBox::onStart() {
    if (auto* mode = gamePlayMode.get()) {
        mode->canClick = false;
    }
    if (auto* label = boardTypeText.get()) {
        label->text = boardTypeTextFor(levelNumber);
    }
    startRoutine(closeLater());
}

void BoardTypeBox::onDestroy() {
    if (auto* mode = gamePlayMode.get()) {
        mode->canClick = true;
    }
}

engine::Routine BoardTypeBox::closeLater() {
    co_await engine::wait::seconds(kShowSeconds);
    object().destroy();
}
