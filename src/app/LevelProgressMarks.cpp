/*
 * Turns one stored number, the player's current level, into the look of the level map's buttons.
 * Levels below it, equal to it and above it get different marks, and a button or child object that
 * is not found is passed over.
 */
#include "app/LevelProgressMarks.h"

#include <string>

#include "engine/Image.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/ButtonTint.h"

namespace app {

namespace {

const engine::Color kCompleted = engine::Color::fromBytes(64, 150, 92);
const engine::Color kStarEarned = engine::Color::fromBytes(255, 214, 64);
const engine::Color kStarMissed = engine::Color::fromBytes(40, 46, 60, 170);

// Children are counted by position, with or without an image: with 2 earned, the first two turn
// gold and the third dark.
void showStars(engine::SceneObject& stars, int earned) {
    int index = 0;
    for (auto& star : stars.children()) {
        if (auto image = star->getComponent<engine::Image>()) {
            image->color = index < earned ? kStarEarned : kStarMissed;
        }
        ++index;
    }
}

}  // namespace

void LevelProgressMarks::refresh() {
    // "Level" is the highest level open to play: the ones below it are won.
    const int current = PlayerPrefsManager::level();
    for (std::size_t i = 0; i < levels.size(); ++i) {
        auto* level = levels[i].get();
        if (level == nullptr) {
            continue;
        }
        // Index 0 is level 1. With a current level of 3, buttons 1 and 2 turn green, 3 gets the
        // ring and 4 onwards keep the lock.
        const int number = static_cast<int>(i) + 1;
        const bool completed = number < current;
        if (completed) {
            if (auto tint = level->getComponent<ButtonTint>()) {
                tint->normal = kCompleted;
                // Three quarters of each colour channel, with alpha kept at 1.
                tint->pressed = {kCompleted.r * 0.75f, kCompleted.g * 0.75f, kCompleted.b * 0.75f, 1};
            }
        }
        if (auto stars = level->findChild("Stars")) {
            stars->setActive(completed);
            showStars(*stars, PlayerPrefsManager::getLevelStars(number));
        }
        if (auto lock = level->findChild("Lock")) {
            lock->setActive(number > current);
        }
        if (auto ring = level->findChild("CurrentRing")) {
            ring->setActive(number == current);
        }
    }
}

}  // namespace app
