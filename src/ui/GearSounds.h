#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class Gear;
class ObjectiveGamePlayMode;

// The board's own sounds while a level is played: a pick, a swap that stands, and gears cleared (once a
// frame, however many go). Plays through the audio source of its object, only while "Sound" is 1.
class GearSounds : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> select;
    std::shared_ptr<const engine::AudioClip> swap;
    std::shared_ptr<const engine::AudioClip> clear;

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    void onMoveUpdated(int moves);
    void onGearRemoved(std::shared_ptr<Gear> gear);
    void play(const std::shared_ptr<const engine::AudioClip>& clip);

    engine::Ref<ObjectiveGamePlayMode> mode;
    std::size_t selectedBefore = 0;
    bool cleared = false;
};
