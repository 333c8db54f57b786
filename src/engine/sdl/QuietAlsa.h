#pragma once

namespace engine {

// On a machine without a sound card, ALSA's library writes eight lines of its own on standard error while
// SDL looks for a device. Quietens ALSA's error reports for the run (when the library is there at all), so
// that the game can say once, in its own words, that it plays without sound.
void quietenAlsaErrors();

}  // namespace engine
