#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// What a sound is, for its volume: the game's sound effects or its music.
enum class AudioChannel { Sound, Music };

// The sound output of a backend. Every play is recorded, so tests can hear what the game asked for. Each
// channel has a volume (a share from 0 to 1) that scales what plays on it, music already playing included.
class Audio {
public:
    struct Played {
        std::string clip;
        float volume;  // as played: the source's volume times its channel's
        bool loop;
        AudioChannel channel = AudioChannel::Sound;
    };

    virtual ~Audio() = default;
    // Starts a clip and answers a voice number for stop() and playing().
    int play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
             AudioChannel channel = AudioChannel::Sound) {
        const float level = volume * channelVolume(channel);
        history_.push_back({clip ? clip->name : std::string(), level, loop, channel});
        const int voice = clip ? start(clip, level, loop) : 0;
        if (voice != 0 && loop) {
            loops_[voice] = {channel, volume};
        }
        return voice;
    }
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
    const std::vector<Played>& history() const { return history_; }

    float channelVolume(AudioChannel channel) const { return volumes_[static_cast<int>(channel)]; }
    void setChannelVolume(AudioChannel channel, float share) {
        share = share > 0 ? (share < 1 ? share : 1.0f) : 0.0f;
        volumes_[static_cast<int>(channel)] = share;
        for (const auto& [voice, loop] : loops_) {
            if (loop.channel == channel) {
                changeVolume(voice, loop.volume * share);
            }
        }
    }

protected:
    virtual int start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    // A playing voice's new volume; a voice that has ended is passed by.
    virtual void changeVolume(int /*voice*/, float /*volume*/) {}

private:
    struct Loop {
        AudioChannel channel;
        float volume;  // the source's own
    };
    std::vector<Played> history_;
    std::map<int, Loop> loops_;  // looping voices (music), whose volume follows their channel's
    float volumes_[2] = {1.0f, 1.0f};
};

// No sound device: voices play for the length of their clip in game time, silently.
class SilentAudio : public Audio {
public:
    void stop(int) override {}
    bool playing(int) const override { return false; }

protected:
    int start(const std::shared_ptr<const AudioClip>&, float, bool) override { return ++lastVoice_; }

private:
    int lastVoice_ = 0;
};

}  // namespace engine
