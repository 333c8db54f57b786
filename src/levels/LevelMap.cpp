/*
 * Runs the home scene's level map, from choosing what to show on load to handing a picked level to
 * LevelManager. A request carried by the scene load decides between the math quiz, a walk of the
 * head to a level, or the map at the stored progress. Picking a level checks lives, reads the
 * level through LevelSetup, then shows its objectives or launches it at once. The stored
 * preferences drive the unlocked buttons, the control style and the music, and the screen is
 * hidden after a successful launch.
 */
#include "levels/LevelMap.h"

#include <any>
#include <string>

#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "levels/HomeRequest.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "levels/LifeCounter.h"
#include "levels/MoveLevelHead.h"
#include "levels/ObjectivesPanel.h"
#include "levels/PlayerPrefsManager.h"
#include "levels/StoredSettings.h"

namespace {

// Hides a canvas: this engine keeps drawing (and hit-testing) the widgets of a disabled canvas, so its
// children are put away as well.
void hideCanvas(engine::SceneObject& object) {
    if (auto canvas = object.getComponent<engine::Canvas>()) {
        canvas->setEnabled(false);
    }
    // Runs even when the object has no Canvas; the object itself stays active.
    for (auto& child : object.children()) {
        child->setActive(false);
    }
}

}  // namespace

// resetLevelHead passes the zero-based button index, so level 5 arrives as 4: 3 * 6788 / 28
// truncates to 727 and the result is 7141. Multiplying before dividing matters, as 6788 / 28 taken
// first would lose its fraction at every step.
float LevelMap::scrollPositionFor(int levelNo) {
    // Integer arithmetic on purpose: the map's stops were laid out with the truncated division.
    return static_cast<float>(7868 - (levelNo - 1) * 6788 / 28);
}

void LevelMap::onCreate() {
    // The load that built this scene may carry what a result screen asked for; a later load carries its own.
    const auto* asked = std::any_cast<HomeRequest>(&engine::Engine::current().scenes().argument());
    // The pointer form of any_cast gives null when the load carried no HomeRequest, which then
    // counts as asking for nothing.
    const int request = asked ? asked->levelToLoadFromGameComplete : HomeRequest::kNothing;
    if (request == HomeRequest::kMathQuiz) {
        openMathGameBoard();
    } else if (request >= 0) {
        // The buttons must be gathered before they are counted, or the range test below would see
        // an empty list.
        fillLevelButtons();
        const int buttons = static_cast<int>(levelBtns.size());
        const int paths = moveLevelHead ? static_cast<int>(moveLevelHead->transitions.size()) : 0;
        // The walk needs the path into the level and its button; past the last level (or for any level the
        // map cannot walk to) the map opens where the player stands.
        if (request >= 2 && request <= buttons && request - 2 < paths) {
            openLevelMapFromStart(request);
        } else {
            engine::logWarning("level map: no path to level " + std::to_string(request) +
                               "; showing the map at the stored level");
            if (mainPanel) {
                mainPanel->setActive(false);
            }
            if (levelMap) {
                levelMap->setActive(true);
            }
            openLevelMap();
        }
    }
    checkMusic();
}

void LevelMap::onStart() {
    gameControl = PlayerPrefsManager::control();
    const bool drag = gameControl == Control::DRAG;
    if (auto* toggle = dragToggle.get()) {
        toggle->setIsOnSilently(drag);
    }
    if (auto* toggle = touchToggle.get()) {
        toggle->setIsOnSilently(!drag);
    }
}

void LevelMap::onUpdate() {
    auto& input = engine::Engine::current().input();
    // Taken into a local before the test, so both keys are asked for on every frame; a
    // short-circuit would otherwise skip one of them.
    const bool back = input.takeKey(engine::Key::Back);
    if (!input.takeKey(engine::Key::Escape) && !back) {
        return;
    }
    // A hook that returns true has dealt with the key itself, and the scene is then left alone.
    if (!answerBackKeyFirst || !answerBackKeyFirst()) {
        LevelSetup::getInstance().reload();
        LevelManager::reloadScene(0);
    }
}

// Does its work once: later calls find the list filled and return. The order of the buttons under
// the parent sets their levels, index 0 being level 1.
void LevelMap::fillLevelButtons() {
    if (!levelBtns.empty() || !levelsParent) {
        return;
    }
    for (auto& button : levelsParent->getComponentsInChildren<engine::Button>(true)) {
        levelBtns.push_back(button);
    }
}

void LevelMap::unlockLevelButtons() {
    const int unlocked = PlayerPrefsManager::level();
    for (std::size_t i = 0; i < levelBtns.size(); ++i) {
        if (auto* button = levelBtns[i].get()) {
            // With a stored level of 3, indices 0 to 2 pass, which opens levels 1 to 3.
            button->interactable = static_cast<int>(i) < unlocked;
        }
    }
}

void LevelMap::openLevelMapFromStart(int currentLevel) {
    if (mainPanel) {
        mainPanel->setActive(false);
    }
    if (levelMap) {
        levelMap->setActive(true);
    }
    fillLevelButtons();
    unlockLevelButtons();
    const int index = currentLevel - 1;
    if (index < 0 || index >= static_cast<int>(levelBtns.size()) || !levelBtns[index]) {
        engine::logWarning("level map: there is no button for level " + std::to_string(currentLevel));
        return;
    }
    resetLevelHead(levelBtns[index]->object(), index, true);
}

void LevelMap::openLevelMap() {
    fillLevelButtons();
    if (levelBtns.empty()) {
        return;
    }
    unlockLevelButtons();
    // Progress beyond the last button (every level won) stands the head on the last level.
    const int count = static_cast<int>(levelBtns.size());
    int level = PlayerPrefsManager::level();
    // Keeps the index below within the list: with 30 buttons, a stored 31 becomes 30 and a stored
    // 0 becomes 1.
    level = level < 1 ? 1 : (level > count ? count : level);
    if (auto* button = levelBtns[level - 1].get()) {
        resetLevelHead(button->object(), level - 1, false);
    }
}

// Here levelNo is the zero-based button index, not the level's number. Both ways scroll the map
// first; then the head either walks or is placed directly on its button.
void LevelMap::resetLevelHead(engine::SceneObject& headParent, int levelNo, bool fromStart) {
    if (auto* view = levelMapScrollRect.get()) {
        view->setContentPosition({view->contentPosition().x, scrollPositionFor(levelNo)});
    }
    if (fromStart) {
        if (auto* walker = moveLevelHead.get()) {
            // Index 4 (level 5) gives path 3, the same number that onCreate checked as request -
            // 2.
            walker->transalteHead(levelNo - 1, ref<LevelMap>());
        }
        // The walk ends by opening the level; the map keeps still until the scene goes.
        if (auto* view = levelMapScrollRect.get()) {
            view->setEnabled(false);
        }
        return;
    }
    if (auto* head = levelMapHead.get()) {
        // The parent is set first because the position that follows is relative to it.
        head->setParent(&headParent);
        head->setLocalPosition({0, kHeadHeight, 0});
    }
}

// The running counter is preferred; without one the stored count is used, and a player with
// nothing stored starts from maxLives.
int LevelMap::livesLeft() {
    if (auto lifeCounter = LifeCounter::getInstance()) {
        return lifeCounter->lives();
    }
    return LifeCounter::withinRange(engine::Engine::current().prefs().getInt(
        std::string(PlayerPrefsManager::kLives), LifeCounter::maxLives));
}

void LevelMap::openLevel(int levelNo) {
    // Remembered for openGameLevel, which may run later, once the objectives panel has been shown.
    levelNoToPlay = levelNo;
    gameControl = PlayerPrefsManager::control();
    if (livesLeft() < 1) {
        if (PlayerPrefsManager::canPlayMathBoard()) {
            openMathGameBoard();
        } else {
            openPopup("No Lives Left!");
        }
        return;
    }
    // A level that an earlier pick read (and the player put back) must not stand in for this one.
    auto& setup = LevelSetup::getInstance();
    setup.reload();
    auto level = setup.getLevelData(levelNo);
    if (!level || !level->getObjective()) {
        engine::logError("level map: level " + std::to_string(levelNo) +
                         " cannot be read from the level file");
        return;
    }
    // Tested after the read above, because reading a level is also what fixes
    // LevelManager::levelMode.
    if (LevelManager::levelMode != LevelMode::OBJECTIVE_MODE) {
        openGameLevel();
        return;
    }
    if (auto* panel = objectivesPanel.get()) {
        panel->object().setActive(true);
        panel->setObjective(*setup.getObjective(levelNo), levelNo);
    } else {
        // Without a panel to present the objectives the level simply starts.
        openGameLevel();
    }
}

void LevelMap::closeObjectivesPanel() {
    if (auto* panel = objectivesPanel.get()) {
        panel->object().setActive(false);
    }
    // Drops the level read for the panel, so the next one is read afresh.
    LevelSetup::getInstance().reload();
}

bool LevelMap::openGameLevel() {
    bool launched = false;
    // Levels up to 10 match colours, 11 to 20 numbers, and 21 onwards both. A failed launch leaves
    // the map on screen.
    if (levelNoToPlay <= 10) {
        launched = LevelManager::loadColorLevel(gameControl, levelNoToPlay);
    } else if (levelNoToPlay > 20) {
        launched = LevelManager::loadNumberAndColorLevel(gameControl, levelNoToPlay);
    } else {
        launched = LevelManager::loadNumberLevel(gameControl, levelNoToPlay);
    }
    if (launched) {
        hideScreen();
    }
    return launched;
}

void LevelMap::openMathGameBoard() {
    auto& resources = engine::Engine::current().resources();
    // The template is required even when mathQuizOpener is set; without it the map stays up.
    if (!resources.hasTemplate("MathGameBoard")) {
        engine::logError("level map: the math game cannot be opened");
        return;
    }
    if (mathQuizOpener) {
        mathQuizOpener();
    } else if (!resources.instantiate("MathGameBoard")) {
        engine::logError("level map: the math game cannot be opened");
        return;
    }
    hideScreen();
}

void LevelMap::hideScreen() {
    hideCanvas(object());
    if (auto* background = oldBG.get()) {
        hideCanvas(*background);
    }
    if (auto music = object().getComponent<engine::AudioSource>()) {
        music->setEnabled(false);
    }
}

void LevelMap::openSettings() {
    showStoredSettings(hintSlider.get(), soundSlider.get(), musicSlider.get());
}

void LevelMap::soundOn(const engine::Slider& slider) {
    PlayerPrefsManager::setSound(static_cast<int>(slider.value()));
}

void LevelMap::musicOn(const engine::Slider& slider) {
    // The cast truncates, so a slider at 0.9 stores 0 and checkMusic, which wants exactly 1, turns
    // the music off. Storing comes first because checkMusic reads the preference back.
    PlayerPrefsManager::setMusic(static_cast<int>(slider.value()));
    checkMusic();
}

void LevelMap::hintOn(const engine::Slider& slider) {
    PlayerPrefsManager::setHint(static_cast<int>(slider.value()));
}

void LevelMap::checkMusic() {
    if (auto music = object().getComponent<engine::AudioSource>()) {
        music->setEnabled(PlayerPrefsManager::music() == 1);
    }
}

// A toggle that goes off writes nothing; the control style is stored by the one that goes on.
void LevelMap::ToggleTouchControl(const engine::Toggle& toggle) {
    if (toggle.isOn()) {
        gameControl = Control::TOUCH;
        PlayerPrefsManager::setControl(Control::TOUCH);
    }
}

void LevelMap::ToggleDragControl(const engine::Toggle& toggle) {
    if (toggle.isOn()) {
        gameControl = Control::DRAG;
        PlayerPrefsManager::setControl(Control::DRAG);
    }
}

void LevelMap::openPopup(const std::string& message) {
    if (auto* text = popupText.get()) {
        text->text = message;
    }
    if (auto* panel = popupPanel.get()) {
        panel->setActive(true);
    }
}
