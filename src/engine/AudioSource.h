#pragma once

#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

namespace engine {

// Plays sounds from its object. play() plays the clip (looping if asked), playOnce() an extra clip over it.
// A disabled source stays silent.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    // Music follows the music volume, everything else the sound volume.
    AudioChannel channel = AudioChannel::Sound;

    void play();
    void playOnce(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1);
    void stop();
    bool isPlaying() const;

protected:
    void onEnable() override;
    void onDisable() override { stop(); }

private:
    int voice_ = 0;
};

}  // namespace engine
