#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "achievements/AchievementComponent.h"
#include "achievements/Achievements.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Owns the player's achievements and their save file "Achievement.dat", and unlocks them when a level is
// completed: a streak of three-star levels, a quick timed level, a move level won in few moves. Each load of
// the scene that carries it makes a fresh manager that takes over as the one in use and reloads the file.
class AchievementManager : public engine::Component {
public:
    static constexpr std::string_view kFileName = "Achievement.dat";
    // The generation before the last save, read when the file itself is damaged.
    static constexpr std::string_view kPreviousFileName = "Achievement.dat.previous";
    // A damaged file is moved here before anything new is written; when an earlier one is there already,
    // to the first free of "-2", "-3", ... after the name.
    static constexpr std::string_view kDamagedFileName = "Achievement.dat.damaged";

    // Set by the scene to the catalogue; replaced by the file's content once that has been read.
    Achievements achievementData;

    // The manager in use; absent until one has started.
    static engine::Ref<AchievementManager> getInstance() { return _instance; }

    // Writes achievementData to the save file, replacing it whole; the generation it replaces is kept as
    // the previous one.
    void SaveData();
    // Reads the save file into achievementData; writes the catalogue as the new file when there is none. A
    // file that cannot be read is logged and set aside, and the previous generation (else the catalogue) is
    // used; when it cannot be set aside nothing is saved in this run, so that it is never overwritten.
    void LoadData();
    // The storage folder, "/" and the name.
    static std::string assetPath(std::string_view assetName);
    // The catalogue keeps a place that no play unlocks (a challenge still to come), so that the save file's
    // positions stay as they are; the screen marks it so that no player hunts for a way to earn it.
    static constexpr int kUnreachablePosition = 5;
    static bool canBeEarned(int position) { return position != kUnreachablePosition; }

    // Unlocks the achievement at that position and saves; false when it was already achieved (nothing is
    // written) or there is no such position.
    bool setAchievement(int achievementNo);
    // The checks return true when at least one achievement was newly unlocked.
    bool checkForMovesAchievement(int movesTaken);
    bool checkForTimerAchievement(int timeTaken);
    bool checkForStarsAchievements();
    // One more than the longest run of three-star levels among the stored stars of levels 0 to 29.
    int maxConsective3StarLevels() const;

    void ShowAchievementComponent(AchievementComponent& achievementComponent, int index,
                                  const AchievementMedals& achievementMedals) const;

protected:
    void onStart() override;

private:
    void useDamagedFileFallback(const std::string& reason);

    static inline engine::Ref<AchievementManager> _instance;
    // The bytes of the good generation that the save file holds now, once it has been read or written.
    std::optional<std::string> savedGeneration;
    bool savingBlocked = false;
};
