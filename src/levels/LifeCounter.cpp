#include "levels/LifeCounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/SingleInstance.h"
#include "engine/Time.h"
#include "levels/PlayerPrefsManager.h"

namespace {

engine::PreferenceStore& prefs() {
    return engine::Engine::current().prefs();
}

engine::DateTime now() {
    return engine::Engine::current().clock().now();
}

// Time away is measured in universal time, so that a daylight-saving change does not count as the clock set
// back or forward; the stored texts stay local readings. The refill arithmetic works on 32-bit seconds.
float secondsSinceLocal(engine::DateTime localMoment) {
    return static_cast<float>(engine::Engine::current().clock().timeSinceLocal(localMoment).totalSeconds());
}

engine::DateTime universalNow() {
    return engine::Engine::current().clock().universalNow();
}

}  // namespace

void LifeCounter::onCreate() {
    if (!engine::claimSingleInstance(_instance, *this)) {
        return;
    }
    auto& store = prefs();
    if (!store.hasKey(PlayerPrefsManager::kLives)) {
        PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kLifeUpdateTime, now());
    }
    const int stored = store.getInt(PlayerPrefsManager::kLives, maxLives);
    if (stored < 0 || stored > mostLives) {
        engine::logWarning("Lives holds " + std::to_string(stored) + ", outside 0 to " +
                           std::to_string(mostLives) + "; it is kept within them");
    }
    storeLives(stored);
    if (_lives > maxLives - 1) {
        return;
    }
    // The refill went on while the game was closed.
    const auto periodStart = PlayerPrefsManager::readDateTime(PlayerPrefsManager::kLifeUpdateTime);
    if (!periodStart || PlayerPrefsManager::farAhead(*periodStart)) {
        engine::logLine("LifeUpdateTime could not be read: \"" +
                        store.getString(PlayerPrefsManager::kLifeUpdateTime) +
                        "\"; the refill starts again now");
        UpdateLives(0);
        return;
    }
    UpdateLives(secondsSinceLocal(*periodStart));
}

void LifeCounter::setLives(int value) {
    const bool wasFull = _lives >= maxLives;
    storeLives(value);
    // Time spent with full lives does not count: the refill period begins when the first life is lost, and
    // the store must say so, or the next start would pay back the lost life from the old period start.
    if (wasFull && _lives < maxLives) {
        storePeriodStart();
    }
}

void LifeCounter::storeLives(int value) {
    _lives = withinRange(value);
    prefs().setInt(PlayerPrefsManager::kLives, _lives);
}

void LifeCounter::storePeriodStart() {
    PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kLifeUpdateTime,
                                      now() - engine::TimeSpan::fromSeconds(timerForLife));
}

void LifeCounter::ResetLives() {
    setLives(0);
    PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kLifeUpdateTime, now());
    timerForLife = 0;
}

void LifeCounter::UpdateLives(double timerToAdd) {
    if (_lives >= maxLives) {
        // Nothing to refill: the period starts over now, in memory as in the store.
        timerForLife = 0;
        storePeriodStart();
        return;
    }
    const float t = static_cast<float>(timerToAdd);
    // Floor, with a remainder that keeps the sign of t: a clock set back costs a life and leaves a period
    // that starts in the future.
    // The gain is bounded before it becomes an integer: a period start centuries away is still a number.
    const int gain = static_cast<int>(std::clamp(std::floor(static_cast<double>(t) / lifeReplenishTime),
                                                 -double{mostLives}, double{mostLives}));
    timerForLife = std::fmod(t, lifeReplenishTime);
    // A count below zero means nothing to the player; the time set back is still owed through the period.
    storeLives(_lives + gain);
    if (_lives > maxLives) {
        storeLives(maxLives);
        timerForLife = 0;
    }
    storePeriodStart();
}

void LifeCounter::onUpdate() {
    if (_lives > maxLives - 1) {
        return;
    }
    timerForLife += engine::Engine::current().time().deltaTime();
    if (timerForLife > lifeReplenishTime) {
        UpdateLives(timerForLife);
    }
}

void LifeCounter::onAppPause(bool isPause) {
    const engine::DateTime moment = now();
    engine::logLine(std::string("isPause = ") + (isPause ? "True" : "False") + " at " + moment.toText());
    if (isPause) {
        timeOfPause = moment;
        universalTimeOfPause_ = universalNow();
        return;
    }
    // A resume without an earlier pause has been away no time.
    const float secondsAway =
        timeOfPause == engine::DateTime{}
            ? 0.0f
            : static_cast<float>((universalNow() - universalTimeOfPause_).totalSeconds());
    // A clock set back during the pause reads as cheating.
    if (secondsAway < -20) {
        ResetLives();
        return;
    }
    if (timeOfPause == engine::DateTime{}) {
        timeOfPause = moment;
        universalTimeOfPause_ = universalNow();
    }
    timerForLife += secondsAway;
    UpdateLives(timerForLife);
}

std::string LifeCounter::showLifeTimeInMin() const {
    const float remaining = lifeReplenishTime - static_cast<float>(timerForLife);
    const int minutes = static_cast<int>(std::floor(remaining / 60.0f));
    const int seconds = static_cast<int>(std::floor(std::fmod(remaining, 60.0f)));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    return text;
}

float LifeCounter::lifeFillSliderRatio() const {
    return static_cast<float>(timerForLife) / lifeReplenishTime;
}
