#pragma once

#include <vector>

#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Ref.h"

// Plays the tile-swap demo's three sound effects from the audio sources on its own scene object, one per
// clip in the order of Clip.
class SFXManager : public engine::Component {
public:
    enum class Clip { Select = 0, Swap = 1, Clear = 2 };

    static inline engine::Ref<SFXManager> instance;

    void PlaySFX(Clip audioClip);

protected:
    void onStart() override;

private:
    std::vector<engine::Ref<engine::AudioSource>> sfx;
};
