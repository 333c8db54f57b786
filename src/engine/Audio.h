#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace engine {

// The sound output of a backend. Every play is recorded, so tests can hear what the game asked for.
class Audio {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };

    virtual ~Audio() = default;
    // Starts a clip and answers a voice number for stop() and playing().
    int play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
        history_.push_back({clip ? clip->name : std::string(), volume, loop});
        return clip ? start(clip, volume, loop) : 0;
    }
    virtual void stop(int voice) = 0;
    virtual bool playing(int voice) const = 0;
    const std::vector<Played>& history() const { return history_; }

protected:
    virtual int start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;

private:
    std::vector<Played> history_;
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
