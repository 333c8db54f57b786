/*
 * Keeps the running score and move count and writes them to whichever labels are set. Tile reports
 * moves and cleared tiles through the shared instance, and GameOver compares the final score with
 * the stored best before showing both.
 */
#include "tiledemo/GUIManager.h"

#include <string>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "levels/PlayerPrefsManager.h"
#include "tiledemo/GameManager.h"

void GUIManager::onCreate() {
    instance = ref<GUIManager>();
}

void GUIManager::GameOver() {
    if (auto* manager = GameManager::instance.get()) {
        manager->gameOver = true;
    }
    if (auto* panel = gameOverPanel.get()) {
        panel->setActive(true);
    }
    auto& prefs = engine::Engine::current().prefs();
    const char* prefix = "Best: ";
    // Only a higher score replaces the stored best: with 120 stored, 150 shows "New Best: 150",
    // while a second 150 shows "Best: 150". The new value is stored first because the label reads
    // it back from the store.
    if (prefs.getInt(PlayerPrefsManager::kHighScore, 0) < score) {
        prefs.setInt(PlayerPrefsManager::kHighScore, score);
        prefix = "New Best: ";
    }
    if (auto* label = highScoreTxt.get()) {
        label->text = prefix + std::to_string(prefs.getInt(PlayerPrefsManager::kHighScore, 0));
    }
    if (auto* label = yourScoreTxt.get()) {
        label->text = std::to_string(score);
    }
}

void GUIManager::countMove() {
    ++moves;
    showCounters();
}

void GUIManager::addClearedTiles(int tiles) {
    constexpr int kPointsPerTile = 10;
    score += tiles * kPointsPerTile;
    showCounters();
}

void GUIManager::showCounters() {
    if (auto* label = scoreTxt.get()) {
        label->text = "Score: " + std::to_string(score);
    }
    if (auto* label = moveCounterTxt.get()) {
        label->text = "Moves: " + std::to_string(moves);
    }
}
