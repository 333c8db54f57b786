/*
 * Puts up a notice and keeps the board from taking clicks for as long as it exists. The opener
 * hands over the level number and the mode first, because onStart reads both once. From there a
 * routine ends the notice by destroying its object, and onDestroy gives the clicks back.
 */
#include "ui/BoardTypeBox.h"

#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/BoardTypeText.h"

std::string BoardTypeBox::boardTypeTextFor(int levelNumber) {
    return ::boardTypeTextFor(levelNumber);
}

std::string BoardTypeBox::shownOnLines(std::string text) {
    if (text.size() <= kLineLength) {
        return text;
    }
    // Broken at the space nearest the middle, so the two lines are about as long.
    const std::size_t middle = text.size() / 2;
    // npos stands for no space found yet, so a long text without spaces stays on one line. With 40
    // characters and spaces at 12 and 23 the middle is 20, the distances are 8 and 3, and the
    // break falls at 23.
    std::size_t best = std::string::npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' &&
            (best == std::string::npos ||
             (i > middle ? i - middle : middle - i) < (best > middle ? best - middle : middle - best))) {
            best = i;
        }
    }
    if (best != std::string::npos) {
        text[best] = '\n';
    }
    return text;
}

void BoardTypeBox::setMode(ObjectiveGamePlayMode& mode) {
    gamePlayMode = mode.ref<ObjectiveGamePlayMode>();
}

void BoardTypeBox::onStart() {
    if (auto* mode = gamePlayMode.get()) {
        mode->canClick = false;
    }
    if (auto* label = boardTypeText.get()) {
        label->text = shownOnLines(boardTypeTextFor(levelNumber));
    }
    startRoutine(closeLater());
}

void BoardTypeBox::onDestroy() {
    // Runs however the object goes, so clicks also come back when the notice is destroyed before
    // its time is up.
    if (auto* mode = gamePlayMode.get()) {
        mode->canClick = true;
    }
}

engine::Routine BoardTypeBox::closeLater() {
    co_await engine::wait::seconds(kShowSeconds);
    object().destroy();
}
