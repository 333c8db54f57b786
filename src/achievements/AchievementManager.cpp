#include "achievements/AchievementManager.h"

#include <algorithm>
#include <cstddef>

#include "achievements/AchievementsFile.h"
#include "engine/Engine.h"
#include "engine/Storage.h"
#include "levels/PlayerPrefsManager.h"

namespace {

engine::Storage& storage() {
    return engine::Engine::current().storage();
}

constexpr int kStreakLevels = 30;  // level numbers 0 to 29 are read

}  // namespace

void AchievementManager::onStart() {
    _instance = ref<AchievementManager>();
    LoadData();
}

std::string AchievementManager::assetPath(std::string_view assetName) {
    return storage().directory().string() + "/" + std::string(assetName);
}

void AchievementManager::SaveData() {
    // The storage logs a failed write itself, and the old file stays whole.
    storage().writeFile(kFileName, AchievementsFile::encode(achievementData));
}

void AchievementManager::LoadData() {
    if (!storage().exists(kFileName)) {
        SaveData();
        return;
    }
    const auto bytes = storage().readFile(kFileName);
    if (!bytes) {
        engine::logWarning(std::string(kFileName) +
                           " cannot be opened; the built-in achievements are used until the next save");
        return;
    }
    AchievementsReadResult read = AchievementsFile::decode(*bytes);
    if (!read.achievements) {
        engine::logWarning(std::string(kFileName) + " cannot be read (" + read.error +
                           "); the built-in achievements are used until the next save");
        return;
    }
    achievementData = std::move(*read.achievements);
}

bool AchievementManager::setAchievement(int achievementNo) {
    auto& list = achievementData.achievements;
    if (achievementNo < 0 || static_cast<std::size_t>(achievementNo) >= list.size()) {
        engine::logError("no achievement at position " + std::to_string(achievementNo) + " (the list has " +
                         std::to_string(list.size()) + ")");
        return false;
    }
    AchievementType& achievement = list[static_cast<std::size_t>(achievementNo)];
    if (achievement.isAchieved) {
        return false;
    }
    achievement.isAchieved = true;
    SaveData();
    return true;
}

bool AchievementManager::checkForMovesAchievement(int movesTaken) {
    bool unlocked = false;
    if (movesTaken <= 7) {
        unlocked = setAchievement(8) || unlocked;
    }
    if (movesTaken <= 5) {
        unlocked = setAchievement(9) || unlocked;
    }
    return unlocked;
}

bool AchievementManager::checkForTimerAchievement(int timeTaken) {
    bool unlocked = false;
    if (timeTaken <= 30) {
        unlocked = setAchievement(6) || unlocked;
    }
    if (timeTaken <= 15) {
        unlocked = setAchievement(7) || unlocked;
    }
    return unlocked;
}

bool AchievementManager::checkForStarsAchievements() {
    const int streak = maxConsective3StarLevels();
    bool unlocked = false;
    for (int k = 0; k < 5; ++k) {
        if (streak >= 5 * (k + 1)) {
            unlocked = setAchievement(k) || unlocked;
        }
    }
    return unlocked;
}

int AchievementManager::maxConsective3StarLevels() const {
    // The run counts from 1 and level number 0 (never played) resets it: the value is one more than the
    // longest run, which the catalogue's texts take into account.
    int run = 1;
    int best = 0;
    for (int level = 0; level < kStreakLevels; ++level) {
        if (PlayerPrefsManager::getLevelStars(level) == 3) {
            ++run;
        } else {
            best = std::max(best, run);
            run = 1;
        }
    }
    return std::max(best, run);
}

void AchievementManager::ShowAchievementComponent(AchievementComponent& achievementComponent, int index,
                                                  const AchievementMedals& achievementMedals) const {
    const auto& list = achievementData.achievements;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return;
    }
    const AchievementType& achievement = list[static_cast<std::size_t>(index)];
    achievementComponent.EditComponent(achievementMedals[achievement.isAchieved ? 0 : 1],
                                       achievement.achievementName, achievement.description);
}
