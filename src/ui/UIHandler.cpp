/*
 * Writes the level's numbers into the HUD's labels and turns booster presses into calls on the
 * game-play mode. setObjectiveGamePlayMode has to come before enableMovesUI and enableTimerUI,
 * because those two subscribe only when a mode is held. From then on the mode's score, move and
 * timer events drive the labels. The flag listening tells whether subscriptions are in place,
 * while showsMoves and showsTime remember which counters the level uses, so onDisable can drop the
 * events and onEnable can bring the same ones back.
 */
#include "ui/UIHandler.h"

#include <string>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/ObjectivesPanel.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/ExpressionsManager.h"
#include "ui/MegaGearBox.h"
#include "ui/PauseUI.h"

namespace {

// A reference that gives null is skipped, so callers can pass an optional label such as
// secondLimitText without a check of their own.
void show(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (auto* target = label.get()) {
        target->text = text;
    }
}

void setInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (auto* target = button.get()) {
        target->interactable = interactable;
    }
}

}  // namespace

void UIHandler::onCreate() {
    checkMusic();
}

void UIHandler::checkMusic() {
    if (auto music = object().getComponent<engine::AudioSource>()) {
        music->setEnabled(PlayerPrefsManager::music() == 1);
    }
}

// Subscribes to the score only. Moves and time wait for their enable calls, since a level need not
// use both limits.
void UIHandler::setObjectiveGamePlayMode(ObjectiveGamePlayMode& objectiveGamePlayMode) {
    gamePlayMode = objectiveGamePlayMode.ref<ObjectiveGamePlayMode>();

    // The robot of this HUD comes first; one elsewhere in the scene will do as well.
    expressionsManager = object().getComponentInChildren<ExpressionsManager>(true);
    if (!expressionsManager) {
        expressionsManager = world().findComponent<ExpressionsManager>();
    }
    if (auto* expressions = expressionsManager.get()) {
        expressions->subscribeForExpressions(objectiveGamePlayMode);
    } else {
        engine::logWarning("UIHandler: no ExpressionsManager in the scene; the robot will not react to play");
    }

    objectiveGamePlayMode.subscribeForScoreUpdation(this, &UIHandler::updateScore);
    // From here on the enable calls subscribe at once instead of only setting their flags, and
    // onDisable has something to undo.
    listening = true;
}

void UIHandler::showLevelNumber(int levelNumber) {
    show(levelNum, "Level " + std::to_string(levelNumber));
}

void UIHandler::setTargetText(int scoreToReach) {
    show(targetText, std::to_string(scoreToReach));
}

// showsMoves keeps a second call from subscribing twice. If the HUD is disabled at the time, only
// the flag is set, and onEnable makes the subscription later.
void UIHandler::enableMovesUI() {
    if (auto* mode = gamePlayMode.get(); mode != nullptr && !showsMoves) {
        showsMoves = true;
        if (listening) {
            mode->subscribeForMoveUpdation(this, &UIHandler::updateMoves);
        }
    }
    show(moveTimeHeadingText, "Moves");
}

// Whichever enable call comes last sets the heading, so with both limits this one must follow
// enableMovesUI for "Time" to stand over the seconds.
void UIHandler::enableTimerUI() {
    if (auto* mode = gamePlayMode.get(); mode != nullptr && !showsTime) {
        showsTime = true;
        if (listening) {
            mode->subscribeForTimerUpdation(this, &UIHandler::updateTime);
        }
    }
    show(moveTimeHeadingText, "Time");
    // If moves were enabled first, their number already stands in the main counter, which the
    // seconds now take over. It is carried to the lower line: "12" in the counter becomes "Moves
    // left: 12" below.
    if (movesBelow()) {
        if (auto* counter = moveTimeText.get(); counter != nullptr && !counter->text.empty()) {
            show(secondLimitText, "Moves left: " + counter->text);
        }
    }
}

// setMoves and the updateMoves event both end here, so the choice between the two labels is made
// in one place.
void UIHandler::showMoves(int moves) {
    if (movesBelow()) {
        show(secondLimitText, "Moves left: " + std::to_string(moves));
    } else {
        show(moveTimeText, std::to_string(moves));
    }
}

void UIHandler::setMoves(int moves) {
    showMoves(moves);
}

void UIHandler::setTime(int time) {
    show(moveTimeText, std::to_string(time));
}

void UIHandler::updateScore(int score) {
    show(scoreText, "Score:" + std::to_string(score));
}

void UIHandler::updateMoves(int moves) {
    showMoves(moves);
}

void UIHandler::updateTime(int time) {
    show(moveTimeText, std::to_string(time));
}

// Buttons are only switched off here; a stock above zero leaves them as they were.
void UIHandler::onStart() {
    const int hammers = PlayerPrefsManager::gearHammerCount();
    const int megaGears = PlayerPrefsManager::megaGearCount();
    show(gearHammerCount, std::to_string(hammers));
    show(megaGearCount, std::to_string(megaGears));
    if (megaGears <= 0) {
        setInteractable(megaGearBtn, false);
    }
    if (hammers <= 0) {
        setInteractable(gearHammerBtn, false);
    }
    if (auto* surface = canvas.get()) {
        surface->boundToCamera = true;
    }
}

void UIHandler::useGearHammer() {
    auto* mode = gamePlayMode.get();
    // The hammer reshapes the board, so it waits, like the mega gear, until the board is still.
    if (mode == nullptr || !mode->canClick) {
        return;
    }
    mode->useGearHammer();
    // The stock is read from the preferences again, not from the label. With one hammer left, 0 is
    // saved, the button goes dead and the label shows "0".
    const int stock = PlayerPrefsManager::gearHammerCount() - 1;
    PlayerPrefsManager::setGearHammerCount(stock);
    if (stock <= 0) {
        setInteractable(gearHammerBtn, false);
    }
    show(gearHammerCount, std::to_string(stock));
}

// Unlike useGearHammer, this does not act on the mode itself: it takes one from the stock and
// hands the mode to the chooser it opens.
void UIHandler::useMegaGear() {
    auto* mode = gamePlayMode.get();
    if (mode == nullptr || !mode->canClick) {
        return;
    }
    const int stock = PlayerPrefsManager::megaGearCount() - 1;
    PlayerPrefsManager::setMegaGearCount(stock);
    if (stock <= 0) {
        setInteractable(megaGearBtn, false);
    }
    show(megaGearCount, std::to_string(stock));
    auto chooser = engine::Engine::current().resources().instantiate("MegaGearBox");
    if (!chooser) {
        return;
    }
    if (auto box = chooser->getComponent<MegaGearBox>()) {
        box->setMode(*mode);
    } else {
        engine::logError("UIHandler: the \"MegaGearBox\" template has no MegaGearBox");
    }
}

void UIHandler::openMegaGearSelectPanel() {
    if (auto* panel = megaGearPanel.get()) {
        panel->setActive(true);
    }
}

void UIHandler::openPause() {
    auto screen = engine::Engine::current().resources().instantiate("PauseUI");
    if (!screen) {
        return;
    }
    if (auto pause = screen->getComponent<PauseUI>()) {
        pause->setUIHandler(*this);
    } else {
        engine::logError("UIHandler: the \"PauseUI\" template has no PauseUI");
    }
}

// Drops all three events and leaves showsMoves and showsTime alone, because onEnable reads them to
// know what to restore.
void UIHandler::onDisable() {
    auto* mode = gamePlayMode.get();
    if (mode == nullptr || !listening) {
        return;
    }
    mode->unsubscribeForScoreUpdation(this, &UIHandler::updateScore);
    mode->unsubscribeForTimerUpdation(this, &UIHandler::updateTime);
    mode->unsubscribeForMoveUpdation(this, &UIHandler::updateMoves);
    listening = false;
}

// Does nothing before a mode is set, as setObjectiveGamePlayMode makes the first score
// subscription itself. The check of listening prevents double subscriptions.
void UIHandler::onEnable() {
    auto* mode = gamePlayMode.get();
    if (mode == nullptr || listening) {
        return;
    }
    mode->subscribeForScoreUpdation(this, &UIHandler::updateScore);
    if (showsTime) {
        mode->subscribeForTimerUpdation(this, &UIHandler::updateTime);
    }
    if (showsMoves) {
        mode->subscribeForMoveUpdation(this, &UIHandler::updateMoves);
    }
    listening = true;
}
