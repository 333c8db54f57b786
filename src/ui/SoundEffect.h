#pragma once

#include <memory>

#include "engine/Sprite.h"

namespace engine {
class SceneObject;
}

// Plays a clip once through the audio source of the object, only while sound effects are on ("Sound" is 1).
// An object without a source, or no clip, plays nothing.
void playSoundEffect(engine::SceneObject& object, const std::shared_ptr<const engine::AudioClip>& clip);
