#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Audio.h"
#include "engine/sdl/SdlHandles.h"

namespace engine {

// Sound through SDL_mixer: each clip becomes a chunk in the device's format once, and voices are mixer
// channels.
class SdlAudio : public Audio {
public:
    // nullptr, with the reason in error, when no sound device can be opened.
    static std::unique_ptr<SdlAudio> open(std::string& error);
    // Takes over a device that open() has opened with this format.
    SdlAudio(int frequency, Uint16 format, int channels);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void stop(int voice) override;
    bool playing(int voice) const override;

protected:
    int start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void changeVolume(int voice, float volume) override;

private:
    struct Chunk {
        std::weak_ptr<const AudioClip> clip;
        std::vector<Uint8> data;  // the chunk points into it
        sdl::ChunkPtr chunk;
    };

    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    void forgetUnusedChunks();

    int frequency_;
    Uint16 format_;
    int channels_;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<int> channelVoice_;  // the voice each mixer channel plays, 0 for none
    int lastVoice_ = 0;
};

}  // namespace engine
