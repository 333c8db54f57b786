/*
 * Checks the clip and the sound setting on each call, so a changed setting holds from the next
 * sound on.
 */
#include "ui/SoundEffect.h"

#include "engine/AudioSource.h"
#include "engine/SceneObject.h"
#include "levels/PlayerPrefsManager.h"

void playSoundEffect(engine::SceneObject& object, const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip || PlayerPrefsManager::sound() != 1) {
        return;
    }
    if (auto source = object.getComponent<engine::AudioSource>()) {
        source->playOnce(clip);
    }
}
