/*
 * Collects the audio sources once at start and plays one by its clip number; a clip without a
 * source stays silent.
 */
#include "tiledemo/SFXManager.h"

#include <cstddef>

#include "engine/SceneObject.h"

void SFXManager::onStart() {
    instance = ref<SFXManager>();
    sfx = object().getComponents<engine::AudioSource>();
}

void SFXManager::PlaySFX(Clip audioClip) {
    const auto index = static_cast<std::size_t>(audioClip);
    if (index >= sfx.size()) {
        return;
    }
    if (auto* source = sfx[index].get()) {
        source->play();
    }
}
