/*
 * Holds the level's clock while the screen is enabled, writes slider changes straight to the
 * stored settings and offers the ways out. setUIHandler supplies the HUD, the clock and the exits;
 * until then the clock calls do nothing.
 */
#include "ui/PauseUI.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "levels/PlayerPrefsManager.h"
#include "levels/StoredSettings.h"
#include "ui/LevelExit.h"
#include "ui/UIHandler.h"

void PauseUI::setUIHandler(UIHandler& _uIHandler) {
    uIHandler = _uIHandler.ref<UIHandler>();
    exits = _uIHandler.getExits();
    clock = _uIHandler.getSecondsClock();
    // The screen came up before it knew the clock.
    if (enabled() && object().activeInHierarchy()) {
        // onEnable may already have run with an empty clock ref, so the hold is made up for here.
        holdClock(true);
    }
}

void PauseUI::holdClock(bool held) {
    if (auto* seconds = clock.get()) {
        seconds->canCount = !held;
    }
}

int PauseUI::settingOf(const engine::Slider& slider) {
    // A slider at 0.9 gives 0; only from 1.0 on does it give 1.
    return static_cast<int>(std::trunc(slider.value()));
}

void PauseUI::onEnable() {
    holdClock(true);
}

void PauseUI::onDisable() {
    holdClock(false);
}

void PauseUI::onStart() {
    showStoredSettings(hintSlider.get(), soundSlider.get(), musicSlider.get());
}

void PauseUI::musicOn() {
    if (auto* slider = musicSlider.get()) {
        // Stored before the HUD is asked to check the music, so the check comes after the new
        // value is in place.
        PlayerPrefsManager::setMusic(settingOf(*slider));
    }
    // The level may have ended beneath the screen, taking its HUD and music with it.
    if (auto* hud = uIHandler.get()) {
        hud->checkMusic();
    }
}

void PauseUI::soundOn() {
    if (auto* slider = soundSlider.get()) {
        PlayerPrefsManager::setSound(settingOf(*slider));
    }
}

void PauseUI::hintOn() {
    if (auto* slider = hintSlider.get()) {
        PlayerPrefsManager::setHint(settingOf(*slider));
    }
}

void PauseUI::resume() {
    // No clock call here: letting it go is left to onDisable.
    object().destroy();
}

void PauseUI::home() {
    LevelExit::home(exits);
}
