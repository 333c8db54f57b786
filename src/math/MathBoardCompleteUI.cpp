/*
 * Pays out a won quiz and leads on from it. setRun has to come before show, which adds the life
 * and boosters to what the player owns and then fills the tiles; calling show twice would pay
 * twice. retry passes the same clock and lives to a new quiz before removing this screen.
 */
#include "math/MathBoardCompleteUI.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "levels/LevelSetup.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "math/MathGameBoard.h"

void MathBoardCompleteUI::show(int correctAnswers) {
    auto& engine = engine::Engine::current();
    // The won life may go above the usual maximum; refill simply waits until it is spent.
    if (auto* counter = lives.get()) {
        counter->setLives(counter->lives() + 1);
    } else {
        // The count is widened before the 1 is added, so a huge stored value cannot overflow int.
        // A missing key counts as full lives.
        auto& prefs = engine.prefs();
        prefs.setInt(
            PlayerPrefsManager::kLives,
            LifeCounter::withinRange(
                static_cast<long long>(prefs.getInt(PlayerPrefsManager::kLives, LifeCounter::maxLives)) + 1));
    }

    const int n = correctAnswers / kAnswersPerReward;
    engine::logLine(std::to_string(n));

    std::array<int, 2> rewards{0, 0};  // mega gears, gear hammers
    // One draw fewer than the full sixes: 11 answers give n = 1 and no booster, 20 give n = 3 and
    // two draws. Each draw must yield 0 or 1, as it indexes rewards.
    if (n >= 2) {
        for (int draw = 0; draw < n - 1; ++draw) {
            ++rewards[static_cast<std::size_t>(engine.random().range(0, 2))];
        }
    }
    // What exceeds the limit is dropped, not moved to the other kind: four draws split 3 and 1 pay
    // 2 and 1.
    for (int& reward : rewards) {
        reward = std::clamp(reward, 0, kMaxRewardPerKind);
    }
    PlayerPrefsManager::setGearHammerCount(PlayerPrefsManager::gearHammerCount() + rewards[1]);
    PlayerPrefsManager::setMegaGearCount(PlayerPrefsManager::megaGearCount() + rewards[0]);

    for (std::size_t i = 0; i < rewardCount.size() && i < rewards.size(); ++i) {
        engine::Label* label = rewardCount[i].get();
        if (label == nullptr) {
            continue;
        }
        if (rewards[i] == 0) {
            if (auto parent = label->object().parent()) {
                if (auto tile = parent->parent()) {
                    tile->setActive(false);
                }
            }
        } else {
            label->text = std::to_string(rewards[i]);
        }
    }
}

void MathBoardCompleteUI::goHome() {
    LevelSetup::getInstance().reload();
    engine::Engine::current().scenes().load(0);
}

void MathBoardCompleteUI::retry() {
    auto quiz = engine::Engine::current().resources().instantiate("MathGameBoard");
    if (auto board = quiz ? quiz->getComponent<MathGameBoard>() : engine::Ref<MathGameBoard>()) {
        // The new quiz subscribes to its clock in onStart, so the clock must be handed over before
        // that runs.
        board->setRun(clock, lives);
    }
    object().destroy();
}
