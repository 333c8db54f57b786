#pragma once

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Ref.h"

// Keeps the player's lives: a failed level costs one, and below five one comes back every 15 minutes, also
// while the game is closed or in the background. Count and refill start live in the preference store. Put it
// on an object of the first scene with addComponent<LifeCounter>(); copies in later scenes remove themselves.
class LifeCounter : public engine::Component {
public:
    static constexpr int maxLives = 5;
    // Math rewards may take the count above five, but never this far: a stored count outside 0 to this
    // can only come from damage or tampering, and every count is kept within it.
    static constexpr int mostLives = 999;
    static constexpr float lifeReplenishTime = 900.0f;
    // A count as the game keeps it; wide, so that a sum of two counts cannot wrap on the way.
    static int withinRange(long long count) {
        return static_cast<int>(std::clamp<long long>(count, 0, mostLives));
    }

    // Absent until the first LifeCounter has been created.
    static engine::Ref<LifeCounter> getInstance() { return _instance; }

    int lives() const { return _lives; }
    // Stores the count as well, kept within 0 to mostLives: a level lost at 0 lives leaves 0.
    void setLives(int value);
    void decreaseLife() { setLives(_lives - 1); }
    void increaseLife(int val) { setLives(withinRange(static_cast<long long>(_lives) + val)); }

    void ResetLives();
    // Turns elapsed refill time into lives and keeps the rest as the running period.
    void UpdateLives(double timerToAdd);

    // Time left until the next life, "M:SS".
    std::string showLifeTimeInMin() const;
    // How far the running refill period has come, 0 at its start.
    float lifeFillSliderRatio() const;

    void onAppPause(bool isPause) override;

    // When the app last went to the background; the zero date until then.
    engine::DateTime timeOfPause;
    // Seconds of the running refill period.
    double timerForLife = 0;

protected:
    void onCreate() override;
    void onUpdate() override;

private:
    void storeLives(int value);
    // The stored start of the running period: now minus timerForLife.
    void storePeriodStart();

    static inline engine::Ref<LifeCounter> _instance;
    int _lives = 0;
    // timeOfPause in universal time, which measures the time away.
    engine::DateTime universalTimeOfPause_;
};
