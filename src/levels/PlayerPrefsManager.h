#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/Control.h"
#include "board/LevelMode.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

// Names every key the game keeps in the preference store, writes the first-run defaults and offers typed
// accessors. Put it on an object of the first scene with addComponent<PlayerPrefsManager>(); copies in later
// scenes remove themselves. The accessors keep no copy of the store, so they are static and may be called
// with or without the instance.
class PlayerPrefsManager : public engine::Component {
public:
    static constexpr std::string_view kLevel = "Level";
    static constexpr std::string_view kControl = "Control";
    static constexpr std::string_view kGearHammer = "GearHammer";
    static constexpr std::string_view kMegaGear = "MegaGear";
    static constexpr std::string_view kHint = "Hint";
    static constexpr std::string_view kSound = "Sound";
    static constexpr std::string_view kMusic = "Music";
    static constexpr std::string_view kMath = "Math";
    static constexpr std::string_view kStarsPrefix = "Stars_";
    static constexpr std::string_view kLives = "Lives";
    static constexpr std::string_view kLifeUpdateTime = "LifeUpdateTime";
    static constexpr std::string_view kObjectiveModePrefix = "objectiveMode";
    static constexpr std::string_view kTargetModePrefix = "targetMode";
    static constexpr std::string_view kHighScore = "HighScore";

    // Absent until the first PlayerPrefsManager has been created.
    static engine::Ref<PlayerPrefsManager> getInstance() { return _instance; }

    static int level();
    static void setLevel(int value);
    static Control control();
    static void setControl(Control value);
    // A booster stock is kept within 0 to this, as lives are: a stored count beyond it can only come from
    // damage or tampering, and a reward added to it must not wrap.
    static constexpr int kMostBoosters = 999;
    static int gearHammerCount();
    static void setGearHammerCount(int value);
    static int megaGearCount();
    static void setMegaGearCount(int value);
    static int hint();
    static void setHint(int value);
    static int sound();
    static void setSound(int value);
    static int music();
    static void setMusic(int value);

    static void setDefaultPlayerPrefs();

    static std::string levelStarsKey(int level);
    static int getLevelStars(int level);
    static void setLevelStars(int level, int stars);
    // "objectiveMode_12" or "targetMode_12": the best score of a level.
    static std::string highScoreKey(LevelMode mode, int level);

    // Stamps the start of today's math game.
    static void setMathTime();
    // True once a whole day has passed since the last math game started. A stored moment that cannot be read
    // is logged and does not lock the player out.
    static bool canPlayMathBoard();

    // Date-time keys hold the local date and time as text, to whole seconds.
    static void writeDateTime(std::string_view key, engine::DateTime value);
    // Absent when the key is missing or its text is not a date and time.
    static std::optional<engine::DateTime> readDateTime(std::string_view key);
    // Whether a stored moment lies further ahead of the clock than travel across time zones can set it
    // back (more than two days): such a moment was written by a clock that was wrong, and is not believed.
    static bool farAhead(engine::DateTime moment);

protected:
    void onCreate() override;

private:
    static void writeDefaults();

    static inline engine::Ref<PlayerPrefsManager> _instance;
};
