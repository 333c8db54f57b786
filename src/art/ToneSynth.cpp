/*
 * Computes the samples of single-note clips. ToneSynth::tone refuses a frequency or length out of
 * range, then writes each sample as the product of a gain, the envelope's level at that moment and
 * the waveform's value at that phase. Time and phase both come from the sample's index, so nothing
 * is carried from one sample or call to the next.
 */
#include "art/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"

namespace app {

namespace {

// With no engine running the refusal is silent, and the null clip is the caller's only sign.
void refuse(const std::string& name, const std::string& why) {
    if (engine::Engine::exists()) {
        engine::logWarning("tone \"" + name + "\" is not made: " + why);
    }
}

float nonNegative(float value) {
    return value > 0 ? value : 0.0f;  // NaN reads as 0
}

// The phase is the part of a cycle from 0 up to 1. The triangle starts at -1, peaks at 0.5 and
// returns, while the sine starts at 0.
float wave(Waveform waveform, float phase) {
    const float pi = std::numbers::pi_v<float>;
    switch (waveform) {
        case Waveform::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Waveform::Triangle:
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Waveform::Sine:
            break;
    }
    return std::sin(2 * pi * phase);
}

}  // namespace

float ToneSynth::level(const ToneEnvelope& envelope, float time, float seconds) {
    // Written as negated comparisons so that a NaN time or length also gives silence.
    if (!(time >= 0) || !(time <= seconds)) {
        return 0;
    }
    const float attack = nonNegative(envelope.attackSeconds);
    const float decay = nonNegative(envelope.decaySeconds);
    const float sustain = std::clamp(nonNegative(envelope.sustainLevel), 0.0f, 1.0f);
    const float release = nonNegative(envelope.releaseSeconds);
    float value = sustain;
    // Neither branch can divide by zero: an attack or decay of 0 leaves its branch no time to
    // hold. With the default envelope, 0.035 s lies halfway through the decay: 1 - 0.3 * 0.025 /
    // 0.05 = 0.85.
    if (time < attack) {
        value = time / attack;
    } else if (time < attack + decay) {
        value = 1 - (1 - sustain) * (time - attack) / decay;
    }
    // The fade at the end holds even when the tone is shorter than its envelope.
    const float left = seconds - time;
    if (left < release) {
        value *= left / release;
    }
    return std::clamp(value, 0.0f, 1.0f);
}

std::shared_ptr<engine::AudioClip> ToneSynth::tone(std::string name, float frequency, float seconds,
                                                   const ToneEnvelope& envelope, Waveform waveform,
                                                   float volume) {
    // The negated range refuses NaN as well. Both checks need the name for their warning, so they
    // come before it is moved into the clip.
    if (!(frequency >= kMinFrequency && frequency <= kMaxFrequency)) {
        refuse(name, "its frequency must be from 20 to 10000 Hz");
        return nullptr;
    }
    if (!(seconds > 0 && seconds <= kMaxSeconds)) {
        refuse(name, "its length must be above 0 and at most 10 seconds");
        return nullptr;
    }
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    // Half a second gives 11025 samples; a length under half a sample rounds to 0 and gives a clip
    // without samples.
    const auto count = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
    clip->samples.resize(count);
    const float gain = std::clamp(nonNegative(volume), 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        // The product can pass two thousand million, more than a float holds exactly, so it is
        // worked out in double. At 441 Hz sample 125 lies at 2.5 cycles, which the floor below
        // turns into phase 0.5.
        const float cycles = static_cast<float>(static_cast<double>(i) * frequency / kSampleRate);
        clip->samples[i] =
            gain * level(envelope, time, seconds) * wave(waveform, cycles - std::floor(cycles));
    }
    return clip;
}

}  // namespace app
