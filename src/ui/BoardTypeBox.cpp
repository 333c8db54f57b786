#include "ui/BoardTypeBox.h"

#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/BoardTypeText.h"

std::string BoardTypeBox::boardTypeTextFor(int levelNumber) {
    return ::boardTypeTextFor(levelNumber);
}

void BoardTypeBox::onStart() {
    ObjectiveGamePlayMode::canClick = false;
    if (auto* label = boardTypeText.get()) {
        label->text = boardTypeTextFor(levelNumber);
    }
    startRoutine(closeLater());
}

void BoardTypeBox::onDestroy() {
    ObjectiveGamePlayMode::canClick = true;
}

engine::Routine BoardTypeBox::closeLater() {
    co_await engine::wait::seconds(kShowSeconds);
    object().destroy();
}
