#pragma once

#include <string_view>

namespace engine {
class Engine;
}

// The player's choices of how the game looks, sounds and moves, each under a preference key of its own
// beside the first-run settings: reduced motion, full screen and the volumes of sound and music. Missing keys
// read as full motion, a window and full volume; a stored value out of range reads as the nearest allowed.
// The on/off settings "Sound" and "Music" keep their meaning: a volume only says how loud, while on.
namespace player_choices {

inline constexpr std::string_view kReduceMotion = "ReduceMotion";
inline constexpr std::string_view kFullScreen = "FullScreen";
inline constexpr std::string_view kSoundVolume = "SoundVolume";
inline constexpr std::string_view kMusicVolume = "MusicVolume";
inline constexpr int kFullVolume = 100;

bool reduceMotion();
void setReduceMotion(bool reduced);
bool fullScreen();
void setFullScreen(bool full);
// 0 to 100.
int soundVolume();
void setSoundVolume(int volume);
int musicVolume();
void setMusicVolume(int volume);

// Puts the stored choices into effect on the engine: its motion, its window and its volumes.
void apply(engine::Engine& engine);

}  // namespace player_choices
