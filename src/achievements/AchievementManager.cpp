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
    // After a failed rename the damaged file still has the save file's name, and a write would
    // replace it. Changes then live only in this manager's memory.
    if (savingBlocked) {
        engine::logWarning(std::string(kFileName) + " is not saved: the damaged file could not be set aside");
        return;
    }
    std::string bytes = AchievementsFile::encode(achievementData);
    // The storage logs a failed write itself, and the old file stays whole. The generation being replaced
    // is written beside it first, so that damage to the new file costs at most this one save.
    if (savedGeneration && *savedGeneration != bytes) {
        // Reached only when the bytes differ; saving an unchanged list would otherwise replace the
        // older generation with a copy of the current one.
        storage().writeFile(kPreviousFileName, *savedGeneration);
    }
    if (storage().writeFile(kFileName, bytes)) {
        // Advances only after a successful write, so that after a failed one the next save still
        // backs up the bytes that are really on disk.
        savedGeneration = std::move(bytes);
    }
}

namespace {

// No Generation at all means no file; one whose read holds no achievements means a file that
// exists but is unusable. LoadData treats the two differently.
struct Generation {
    std::string bytes;
    AchievementsReadResult read;
};

// The file's bytes and what they decode to; absent when there is no such file.
std::optional<Generation> readGeneration(std::string_view fileName) {
    if (!storage().exists(fileName)) {
        return std::nullopt;
    }
    auto bytes = storage().readFile(fileName, AchievementsFile::kMaxFileSize);
    if (!bytes) {
        // Reported as unreadable rather than absent, so that LoadData sets the file aside instead
        // of saving over it.
        return Generation{{}, {std::nullopt, "it cannot be opened or is too large"}};
    }
    AchievementsReadResult read = AchievementsFile::decode(*bytes);
    return Generation{std::move(*bytes), std::move(read)};
}

}  // namespace

void AchievementManager::LoadData() {
    auto current = readGeneration(kFileName);
    if (current && current->read.achievements) {
        achievementData = std::move(*current->read.achievements);
        savedGeneration = std::move(current->bytes);
        return;
    }
    if (current) {
        useDamagedFileFallback(current->read.error);
        return;
    }
    // No file: a first run, or a damaged file set aside by a run that ended before it saved.
    if (auto previous = readGeneration(kPreviousFileName); previous && previous->read.achievements) {
        // savedGeneration is not set, as there is no current file; in a fresh manager the save
        // below therefore leaves the previous file alone.
        achievementData = std::move(*previous->read.achievements);
    }
    SaveData();
}

void AchievementManager::useDamagedFileFallback(const std::string& reason) {
    std::string warning = std::string(kFileName) + " cannot be read (" + reason + "); ";
    // Each damaged generation keeps its own name: an earlier one may hold what this one lost.
    if (const std::string keptAs = storage().freeName(kDamagedFileName);
        storage().rename(kFileName, keptAs)) {
        warning += "it is kept as " + keptAs;
    } else {
        savingBlocked = true;
        warning += "it cannot be set aside, so nothing is saved until the next start";
    }
    auto previous = readGeneration(kPreviousFileName);
    if (previous && previous->read.achievements) {
        achievementData = std::move(*previous->read.achievements);
        savedGeneration = std::move(previous->bytes);
        warning += "; the previous save is used";
    } else {
        warning += "; the built-in achievements are used";
    }
    engine::logWarning(warning);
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
    // Reports the change in memory: true comes back even when the write failed or was blocked.
    return true;
}

// The limits are inclusive and tested separately: 5 moves unlock positions 8 and 9, 7 moves only
// 8, and 8 moves nothing. The call stands left of || so that it runs even when unlocked is already
// true.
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

// Works like the moves check: 15 unlocks positions 6 and 7, 30 only 6, and 31 nothing.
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
        // A value of 12 passes 5 and 10, so it unlocks positions 0 and 1, each with its own save.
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
    // The last max counts a run that reaches level 29, which no later level closes. Three stars on
    // levels 1 to 3 alone give 4.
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
