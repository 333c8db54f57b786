#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Sprite.h"

namespace app {

// Small sounds synthesised in code: square-ish blips and sweeps for effects, and note sequences for short
// looping tunes. Every sound fades in and out over a few milliseconds so that it does not click.
struct ChipNote {
    float frequency = 0;  // Hz; 0 is a rest
    float seconds = 0.2f;
};

// A tone gliding from one frequency to another over its length.
std::shared_ptr<engine::AudioClip> chipSweep(std::string name, float fromHz, float toHz, float seconds,
                                             float volume = 0.5f);
// Notes one after another, each with its own short fade.
std::shared_ptr<engine::AudioClip> chipMelody(std::string name, const std::vector<ChipNote>& notes,
                                              float volume = 0.3f);

}  // namespace app
