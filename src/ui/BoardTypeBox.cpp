#include "ui/BoardTypeBox.h"

#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"

std::string BoardTypeBox::boardTypeTextFor(int levelNumber) {
    if (levelNumber <= 10) {
        return "Match Gear Colors to solve board!";
    }
    if (levelNumber <= 20) {
        return "Match Gear Numbers to solve board!";
    }
    return "Match both Gear Colors & Numbers to solve board!";
}

void BoardTypeBox::onStart() {
    ObjectiveGamePlayMode::canClick = false;
    if (auto* label = boardTypeText.get()) {
        label->text = boardTypeTextFor(LevelManager::levelNumber);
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
