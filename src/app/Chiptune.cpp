/*
 * Computes sound samples directly instead of loading files. Sweeps and melodies both go through
 * appendTone, which adds to the end of a clip's samples; a melody is a row of tones whose start
 * and end frequencies are equal.
 */
#include "app/Chiptune.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace app {

namespace {

// The fifth harmonic stays below half this rate for tones up to 2205 Hz.
constexpr int kSampleRate = 22050;
constexpr float kFadeSeconds = 0.005f;

// A soft square: the fundamental and two odd harmonics, brighter than a sine yet free of aliasing.
float voice(float phase) {
    const float turn = 2.0f * std::numbers::pi_v<float> * phase;
    return std::sin(turn) + std::sin(3.0f * turn) / 3.0f + std::sin(5.0f * turn) / 5.0f;
}

float envelope(int sample, int length) {
    // About 110 samples. The first and last sample of a tone get 0, and a tone shorter than about
    // 221 samples does not reach full volume.
    const float fade = kFadeSeconds * kSampleRate;
    const float fromStart = static_cast<float>(sample) / fade;
    const float fromEnd = static_cast<float>(length - 1 - sample) / fade;
    return std::clamp(std::min(fromStart, fromEnd), 0.0f, 1.0f);
}

// Appends one tone; the phase carries on so that a glide has no jumps.
void appendTone(std::vector<float>& samples, float fromHz, float toHz, float seconds, float volume) {
    const int length = std::max(1, static_cast<int>(seconds * kSampleRate));
    float phase = 0;
    for (int i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(length);
        const float frequency = fromHz + (toHz - fromHz) * t;
        phase += frequency / kSampleRate;
        // Keeping the phase between 0 and 1 preserves float precision over long tones.
        phase -= std::floor(phase);
        // The voice peaks near 0.93, so 0.7 brings it to about 0.65; at volume 0.5 that is 0.33. A
        // rest still adds its zeros, which keeps the tune in time.
        const float value = frequency > 0 ? voice(phase) * 0.7f : 0.0f;
        samples.push_back(std::clamp(value * volume * envelope(i, length), -1.0f, 1.0f));
    }
}

std::shared_ptr<engine::AudioClip> makeClip(std::string name) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kSampleRate;
    return clip;
}

}  // namespace

std::shared_ptr<engine::AudioClip> chipSweep(std::string name, float fromHz, float toHz, float seconds,
                                             float volume) {
    auto clip = makeClip(std::move(name));
    appendTone(clip->samples, fromHz, toHz, seconds, volume);
    return clip;
}

std::shared_ptr<engine::AudioClip> chipMelody(std::string name, const std::vector<ChipNote>& notes,
                                              float volume) {
    auto clip = makeClip(std::move(name));
    for (const ChipNote& note : notes) {
        appendTone(clip->samples, note.frequency, note.frequency, note.seconds, volume);
    }
    return clip;
}

}  // namespace app
