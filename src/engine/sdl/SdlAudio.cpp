/*
 * Plays clips through SDL_mixer on a fixed set of channels. Starting a sound takes a fresh voice
 * number, finds or builds the clip's chunk and looks for a free channel; channelVoice_ then ties
 * that channel to the voice, and later calls for volume, stopping or playing look the voice up
 * there. Converted chunks are kept by clip address until the clip is gone and no channel plays
 * them. A sound that cannot be played still gets a voice number, which never counts as playing.
 */
#include "engine/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/sdl/QuietAlsa.h"

namespace engine {

namespace {

constexpr int kMixChannels = 16;
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 192000;
// Together with the highest sample rate this bounds the conversion: 600 s at 192000 Hz is
// 115,200,000 mono samples, or 460,800,000 bytes as floats, which still fits the int that
// SDL_AudioStreamPut takes.
constexpr float kMaxClipSeconds = 600;

// Without an engine there is no log to write to, and the warning is dropped.
void warn(const std::string& text) {
    if (Engine::exists()) {
        Engine::current().log().warning(text);
    }
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string& error) {
    quietenAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may settle on another rate, format or channel count than was asked for, and clips
    // are converted to what it really plays.
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    return std::make_unique<SdlAudio>(frequency, format, channels);
}

SdlAudio::SdlAudio(int frequency, Uint16 format, int channels)
    : frequency_(frequency), format_(format), channels_(channels), channelVoice_(kMixChannels, 0) {}

// The order matters: channels stop before their chunks are freed, and the chunks are freed while
// the mixer is still open.
SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the clip's chunk, or nullptr when it cannot be played. A null result is stored as well,
// so a refused clip is warned about once and not converted again on each start. The expired() test
// guards against a new clip that was allocated at the address of a dead one.
Mix_Chunk* SdlAudio::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    if (auto found = chunks_.find(clip.get()); found != chunks_.end() && !found->second.clip.expired()) {
        return found->second.chunk.get();
    }
    forgetUnusedChunks();
    Chunk entry{clip, {}, nullptr};
    const float seconds = clip->lengthSeconds();
    if (clip->sampleRate < kMinSampleRate || clip->sampleRate > kMaxSampleRate) {
        warn("sound \"" + clip->name + "\" is not played: its sample rate " +
             std::to_string(clip->sampleRate) + " is not between " + std::to_string(kMinSampleRate) +
             " and " + std::to_string(kMaxSampleRate));
    } else if (seconds > kMaxClipSeconds) {
        warn("sound \"" + clip->name + "\" is not played: it is longer than " +
             std::to_string(static_cast<int>(kMaxClipSeconds)) + " seconds");
    } else if (!clip->samples.empty()) {
        std::vector<float> samples(clip->samples.size());
        // Samples outside -1 to 1 are clamped and NaN or infinity becomes silence: 1.5 turns into
        // 1, NaN into 0.
        std::transform(clip->samples.begin(), clip->samples.end(), samples.begin(),
                       [](float s) { return std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f; });
        sdl::AudioStreamPtr stream(SDL_NewAudioStream(AUDIO_F32SYS, 1, clip->sampleRate, format_,
                                                      static_cast<Uint8>(channels_), frequency_));
        // The flush releases what the resampler holds back while waiting for more input; without
        // it the end of the clip could be missing.
        if (stream &&
            SDL_AudioStreamPut(stream.get(), samples.data(),
                               static_cast<int>(samples.size() * sizeof(float))) == 0 &&
            SDL_AudioStreamFlush(stream.get()) == 0) {
            entry.data.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream.get())));
            const int got =
                SDL_AudioStreamGet(stream.get(), entry.data.data(), static_cast<int>(entry.data.size()));
            entry.data.resize(static_cast<std::size_t>(std::max(got, 0)));
        }
        if (!entry.data.empty()) {
            entry.chunk.reset(Mix_QuickLoad_RAW(entry.data.data(), static_cast<Uint32>(entry.data.size())));
        }
        if (!entry.chunk) {
            warn("sound \"" + clip->name + "\" is not played: " + SDL_GetError());
        }
    }
    Mix_Chunk* chunk = entry.chunk.get();
    // Moving the entry keeps its byte buffer at the same address, so the chunk's pointer into it
    // stays valid.
    chunks_[clip.get()] = std::move(entry);
    return chunk;
}

void SdlAudio::forgetUnusedChunks() {
    std::erase_if(chunks_, [](const auto& entry) {
        if (!entry.second.clip.expired()) {
            return false;
        }
        // A channel may still be playing the last notes of a clip the game has let go of.
        for (int channel = 0; channel < kMixChannels; ++channel) {
            if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == entry.second.chunk.get()) {
                return false;
            }
        }
        return true;
    });
}

int SdlAudio::start(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    const int voice = ++lastVoice_;
    Mix_Chunk* chunk = chunkFor(clip);
    if (chunk == nullptr) {
        return voice;
    }
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kMixChannels) {
        return voice;  // every channel is busy: this sound is dropped, as on a device with few voices
    }
    // A negative or NaN volume fails the comparison and becomes 0. A volume of 0.5 gives 64 of the
    // mixer's 128 steps.
    const float level = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) == channel) {
        channelVoice_[static_cast<std::size_t>(channel)] = voice;
    }
    return voice;
}

void SdlAudio::changeVolume(int voice, float volume) {
    for (int channel = 0; channel < kMixChannels; ++channel) {
        // 0 marks a channel without a voice, so asking for voice 0 must match nothing rather than
        // every unused channel.
        if (voice != 0 && channelVoice_[static_cast<std::size_t>(channel)] == voice) {
            const float level = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
            Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
        }
    }
}

void SdlAudio::stop(int voice) {
    for (int channel = 0; channel < kMixChannels; ++channel) {
        if (voice != 0 && channelVoice_[static_cast<std::size_t>(channel)] == voice) {
            Mix_HaltChannel(channel);
            channelVoice_[static_cast<std::size_t>(channel)] = 0;
        }
    }
}

bool SdlAudio::playing(int voice) const {
    for (int channel = 0; channel < kMixChannels; ++channel) {
        if (voice != 0 && channelVoice_[static_cast<std::size_t>(channel)] == voice) {
            // A sound that ended by itself leaves its number in channelVoice_ until the channel is
            // reused, so the mixer decides.
            return Mix_Playing(channel) != 0;
        }
    }
    return false;
}

}  // namespace engine
