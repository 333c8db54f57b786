#include "levels/PlayerPrefsManager.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/SingleInstance.h"

namespace {

engine::PreferenceStore& prefs() {
    return engine::Engine::current().prefs();
}

int boosterStock(long long count) {
    return static_cast<int>(std::clamp<long long>(count, 0, PlayerPrefsManager::kMostBoosters));
}

engine::DateTime now() {
    return engine::Engine::current().clock().now();
}

}  // namespace

void PlayerPrefsManager::onCreate() {
    if (engine::claimSingleInstance(_instance, *this)) {
        setDefaultPlayerPrefs();
    }
}

int PlayerPrefsManager::level() {
    return prefs().getInt(kLevel);
}
void PlayerPrefsManager::setLevel(int value) {
    prefs().setInt(kLevel, value);
}
Control PlayerPrefsManager::control() {
    return static_cast<Control>(prefs().getInt(kControl));
}
void PlayerPrefsManager::setControl(Control value) {
    prefs().setInt(kControl, static_cast<int>(value));
}
int PlayerPrefsManager::gearHammerCount() {
    return boosterStock(prefs().getInt(kGearHammer));
}
void PlayerPrefsManager::setGearHammerCount(int value) {
    prefs().setInt(kGearHammer, boosterStock(value));
}
int PlayerPrefsManager::megaGearCount() {
    return boosterStock(prefs().getInt(kMegaGear));
}
void PlayerPrefsManager::setMegaGearCount(int value) {
    prefs().setInt(kMegaGear, boosterStock(value));
}
int PlayerPrefsManager::hint() {
    return prefs().getInt(kHint);
}
void PlayerPrefsManager::setHint(int value) {
    prefs().setInt(kHint, value);
}
int PlayerPrefsManager::sound() {
    return prefs().getInt(kSound);
}
void PlayerPrefsManager::setSound(int value) {
    prefs().setInt(kSound, value);
}
int PlayerPrefsManager::music() {
    return prefs().getInt(kMusic);
}
void PlayerPrefsManager::setMusic(int value) {
    prefs().setInt(kMusic, value);
}

void PlayerPrefsManager::setDefaultPlayerPrefs() {
    // One commit: a game killed half-way through would leave a group half written, and since a group is
    // recognised by its first key, the rest would never be written (sound and music off for good).
    prefs().writeTogether(writeDefaults);
}

void PlayerPrefsManager::writeDefaults() {
    auto& store = prefs();
    if (!store.hasKey(kLevel)) {
        store.setInt(kLevel, 1);
    }
    if (!store.hasKey(kControl)) {
        store.setInt(kControl, static_cast<int>(Control::DRAG));
    }
    // Each group is recognised by its first key alone.
    if (!store.hasKey(kGearHammer)) {
        store.setInt(kGearHammer, 0);
        store.setInt(kMegaGear, 0);
    }
    if (!store.hasKey(kHint)) {
        store.setInt(kHint, 1);
        store.setInt(kSound, 1);
        store.setInt(kMusic, 1);
    }
    // A day back, so that the math game is open on the first day.
    if (!store.hasKey(kMath)) {
        writeDateTime(kMath, now() - engine::TimeSpan::fromDays(1));
    }
}

std::string PlayerPrefsManager::levelStarsKey(int level) {
    return std::string(kStarsPrefix) + std::to_string(level);
}

int PlayerPrefsManager::getLevelStars(int level) {
    return prefs().getInt(levelStarsKey(level));
}

void PlayerPrefsManager::setLevelStars(int level, int stars) {
    prefs().setInt(levelStarsKey(level), stars);
}

std::string PlayerPrefsManager::highScoreKey(LevelMode mode, int level) {
    const std::string_view prefix =
        mode == LevelMode::OBJECTIVE_MODE ? kObjectiveModePrefix : kTargetModePrefix;
    return std::string(prefix) + "_" + std::to_string(level);
}

void PlayerPrefsManager::setMathTime() {
    writeDateTime(kMath, now());
}

bool PlayerPrefsManager::canPlayMathBoard() {
    const auto lastStart = readDateTime(kMath);
    if (!lastStart) {
        // Better a free game than a player locked out of it for good.
        engine::logLine("Math time could not be read: \"" + prefs().getString(kMath) +
                        "\"; the math game is open");
        return true;
    }
    // A start far ahead would keep the game closed for as long as the clock that wrote it was wrong.
    if (farAhead(*lastStart)) {
        engine::logLine("Math time lies ahead of the clock by more than two days: \"" +
                        prefs().getString(kMath) + "\"; the math game is open");
        return true;
    }
    // A stored moment in the future (the clock was set back) keeps the game closed until a day after it.
    return (now() - *lastStart).days() > 0;
}

bool PlayerPrefsManager::farAhead(engine::DateTime moment) {
    // Travel across time zones moves the clock back by up to 26 hours.
    return now() - moment < -engine::TimeSpan::fromDays(2);
}

void PlayerPrefsManager::writeDateTime(std::string_view key, engine::DateTime value) {
    prefs().setString(key, value.toText());
}

std::optional<engine::DateTime> PlayerPrefsManager::readDateTime(std::string_view key) {
    return engine::DateTime::parse(prefs().getString(key));
}
