/*
 * Fills the achievements screen once, at start, pairing each row with the list position of the
 * same index. The manager must have started earlier, since its list is read here. Rows that the
 * layout lacks are made on demand by rowAt.
 */
#include "achievements/AchievementUI.h"

#include <cstddef>

#include "achievements/AchievementManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

void AchievementUI::onStart() {
    auto manager = AchievementManager::getInstance();
    if (!manager) {
        engine::logError("AchievementUI: no achievement manager has started; the screen stays empty");
        return;
    }
    if (!achievementsHolder) {
        engine::logError("AchievementUI: the screen has no holder for its rows");
        return;
    }
    const auto count = static_cast<int>(manager->achievementData.achievements.size());
    for (int i = 0; i < count; ++i) {
        auto row = rowAt(i);
        auto component =
            row ? row->getComponent<AchievementComponent>() : engine::Ref<AchievementComponent>();
        if (!component) {
            engine::logError("AchievementUI: row " + std::to_string(i) + " has no AchievementComponent");
            continue;
        }
        manager->ShowAchievementComponent(*component, i, achievementMedals);
        if (!AchievementManager::canBeEarned(i)) {
            component->markNotYetInGame();
        }
    }
}

engine::Ref<engine::SceneObject> AchievementUI::rowAt(int index) {
    auto rows = achievementsHolder->children();
    while (static_cast<int>(rows.size()) <= index) {
        // A catalogue longer than the rows laid out gets rows of the same kind below the last one.
        auto row = engine::Engine::current().resources().instantiate(rowTemplate, achievementsHolder.get());
        if (!row) {
            // onStart reports the empty result as a row without its component and goes on to the
            // next position.
            return {};
        }
        // The size is still the count before this row, so it equals the new row's index: with 8
        // rows present, the ninth goes to -8 * rowSpacing.
        row->setLocalPosition({0, -rowSpacing * static_cast<float>(rows.size()), 0});
        // Fetched again because rows is a local copy; without this the loop would not see the new
        // row and would never end.
        rows = achievementsHolder->children();
    }
    return rows[static_cast<std::size_t>(index)];
}

void AchievementUI::close() {
    object().destroy();
}
