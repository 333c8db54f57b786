/*
 * Keeps the preference store and the running engine in step for motion, window and volume. Each
 * setter stores the value first and then hands it to the engine, so a change is heard or seen
 * without a restart. Getters read the store on each call, and apply pushes all the stored values
 * at once.
 */
#include "levels/PlayerChoices.h"

#include <algorithm>

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"

namespace player_choices {

namespace {

engine::PreferenceStore& store() {
    return engine::Engine::current().prefs();
}

bool readFlag(std::string_view key) {
    return store().getInt(key, 0) != 0;
}

// Clamped on reading as well as on writing: a stored 250 reads as 100, and -5 as 0.
int readVolume(std::string_view key) {
    return std::clamp(store().getInt(key, kFullVolume), 0, kFullVolume);
}

// The casts come before the division; in whole numbers 50 / 100 would be 0 instead of 0.5.
float share(int volume) {
    return static_cast<float>(volume) / static_cast<float>(kFullVolume);
}

void setVolume(std::string_view key, engine::AudioChannel channel, int volume) {
    volume = std::clamp(volume, 0, kFullVolume);
    store().setInt(key, volume);
    engine::Engine::current().backend().audio().setChannelVolume(channel, share(volume));
}

}  // namespace

bool reduceMotion() {
    return readFlag(kReduceMotion);
}

void setReduceMotion(bool reduced) {
    store().setInt(kReduceMotion, reduced ? 1 : 0);
    engine::Engine::current().motion().setReduced(reduced);
}

bool fullScreen() {
    return readFlag(kFullScreen);
}

void setFullScreen(bool full) {
    store().setInt(kFullScreen, full ? 1 : 0);
    engine::Engine::current().backend().setFullScreen(full);
}

int soundVolume() {
    return readVolume(kSoundVolume);
}

void setSoundVolume(int volume) {
    setVolume(kSoundVolume, engine::AudioChannel::Sound, volume);
}

int musicVolume() {
    return readVolume(kMusicVolume);
}

void setMusicVolume(int volume) {
    setVolume(kMusicVolume, engine::AudioChannel::Music, volume);
}

// The getters read through Engine::current(), not through the parameter, so the current engine
// must be in place before this call.
void apply(engine::Engine& engine) {
    engine.motion().setReduced(reduceMotion());
    engine.backend().setFullScreen(fullScreen());
    auto& audio = engine.backend().audio();
    audio.setChannelVolume(engine::AudioChannel::Sound, share(soundVolume()));
    audio.setChannelVolume(engine::AudioChannel::Music, share(musicVolume()));
}

}  // namespace player_choices
