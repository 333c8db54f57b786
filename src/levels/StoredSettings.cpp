/*
 * Copies three stored integers into whichever sliders are passed; a null slider is skipped, and
 * the silent setter keeps loading from looking like a change by the player.
 */
#include "levels/StoredSettings.h"

#include "engine/Slider.h"
#include "levels/PlayerPrefsManager.h"

void showStoredSettings(engine::Slider* hint, engine::Slider* sound, engine::Slider* music) {
    if (hint != nullptr) {
        hint->setValueSilently(static_cast<float>(PlayerPrefsManager::hint()));
    }
    if (sound != nullptr) {
        sound->setValueSilently(static_cast<float>(PlayerPrefsManager::sound()));
    }
    if (music != nullptr) {
        music->setValueSilently(static_cast<float>(PlayerPrefsManager::music()));
    }
}
