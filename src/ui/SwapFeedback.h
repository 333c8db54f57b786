#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class ObjectiveGamePlayMode;

// What a swap that made no group gives the player besides the two gears going back: a short shake of both
// and a sound of its own. Drawing and sound only: the gears' motions, the board and its timings are the
// game's, untouched. Plays through the audio source of its object, only while "Sound" is 1.
class SwapFeedback : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> undone;
    // The shakes and sounds given so far.
    int given() const { return count; }

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void onSad();

    engine::Ref<ObjectiveGamePlayMode> mode;
    bool sadThisFrame = false;
    int count = 0;
};
