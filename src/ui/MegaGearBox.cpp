/*
 * Holds the board's picks while the chooser is open and spends the mega gear on the number in the
 * pressed field. setMode has to come before onStart, since onStart blocks picks through that ref
 * and onUpdate takes an empty ref for an ended level.
 */
#include "ui/MegaGearBox.h"

#include <charconv>
#include <string>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"

void MegaGearBox::setMode(ObjectiveGamePlayMode& objectiveGamePlayMode) {
    gamePlayMode = objectiveGamePlayMode.ref<ObjectiveGamePlayMode>();
}

void MegaGearBox::onStart() {
    if (auto* mode = gamePlayMode.get()) {
        mode->canClick = false;
    }
}

void MegaGearBox::onUpdate() {
    // The level's clock keeps running while the chooser is open, so the level may end under it.
    if (!gamePlayMode) {
        closeAfterLevelEnd();
    }
}

void MegaGearBox::useMegaGear(const engine::InputField& inputField) {
    // A press that comes after the chooser was destroyed must not clear a second number.
    if (isDestroyed()) {
        return;
    }
    auto* mode = gamePlayMode.get();
    if (mode == nullptr) {
        closeAfterLevelEnd();
        return;
    }
    const std::string& text = inputField.text;
    int gearNum = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gearNum);
    // The whole text must be a number: "12" passes, while "12a", " 5" and an empty field are
    // refused. The chooser then stays open for another pick.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::logError("MegaGearBox: \"" + text + "\" is not a gear number; nothing was cleared");
        return;
    }
    mode->useMegaGear(gearNum);
    mode->canClick = true;
    object().destroy();
}

void MegaGearBox::closeAfterLevelEnd() {
    if (isDestroyed()) {
        return;
    }
    engine::logLine("MegaGearBox: the level has ended; the chooser closes unused");
    object().destroy();
}
