/*
 * Plays clips through the backend's audio and remembers one voice, that of the last play(), for
 * stop() and isPlaying(). Voice 0 means there is none.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"
#include "engine/Backend.h"
#include "engine/Engine.h"

namespace engine {

void AudioSource::play() {
    if (!isActiveAndEnabled() || !clip) {
        return;
    }
    auto& audio = Engine::current().backend().audio();
    // Without this a replayed loop would sound on, its number lost.
    if (voice_ != 0) {
        audio.stop(voice_);
    }
    voice_ = audio.play(clip, volume, loop, channel);
}

void AudioSource::playOnce(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    // The voice is not kept, so stop() does not reach it.
    if (isActiveAndEnabled() && oneShot) {
        Engine::current().backend().audio().play(oneShot, volume * volumeScale, false, channel);
    }
}

void AudioSource::stop() {
    // The engine may already be gone here.
    if (voice_ != 0 && Engine::exists()) {
        Engine::current().backend().audio().stop(voice_);
    }
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && Engine::exists() && Engine::current().backend().audio().playing(voice_);
}

void AudioSource::onEnable() {
    if (playOnAwake) {
        play();
    }
}

}  // namespace engine
