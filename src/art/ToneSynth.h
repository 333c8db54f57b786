#pragma once

#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace app {

// The loudness of a tone over its length: a rise, a fall to the held level, and a fade at the end.
struct ToneEnvelope {
    float attackSeconds = 0.01f;
    float decaySeconds = 0.05f;
    float sustainLevel = 0.7f;  // share of the peak
    float releaseSeconds = 0.06f;
};

enum class Waveform { Sine, Square, Triangle };

// Makes short tones in code, for sounds the game needs no recording for (clicks, chimes, alerts).
class ToneSynth {
public:
    static constexpr int kSampleRate = 22050;
    static constexpr float kMinFrequency = 20;
    static constexpr float kMaxFrequency = 10000;  // well below half the sample rate
    static constexpr float kMaxSeconds = 10;

    // A clip of one tone; absent, with a warning in the engine log, for a frequency or length out of range.
    static std::shared_ptr<engine::AudioClip> tone(std::string name, float frequency, float seconds,
                                                   const ToneEnvelope& envelope = {},
                                                   Waveform waveform = Waveform::Sine, float volume = 0.5f);
    // The envelope's level (0 to 1) at a time into a tone of the given length.
    static float level(const ToneEnvelope& envelope, float time, float seconds);
};

}  // namespace app
