/*
 * Turns what happens on the board into sounds. A pick is noticed by comparing the selection's size
 * from one update to the next, while swaps and removals arrive as events of the mode, subscribed
 * in onStart and dropped in onDestroy.
 */
#include "ui/GearSounds.h"

#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/SoundEffect.h"

void GearSounds::onStart() {
    mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        level->onMoveUpdated.add(this, &GearSounds::onMoveUpdated);
        level->onRemovingGear.add(this, &GearSounds::onGearRemoved);
    }
}

void GearSounds::onUpdate() {
    const auto* level = mode.get();
    const std::size_t selected = level != nullptr ? level->getSelectedGears().size() : 0;
    // Only growth counts: 0 to 1 plays, 2 to 0 does not.
    if (selected > selectedBefore) {
        play(select);
    }
    // Kept after the comparison; onMoveUpdated reads it as the selection at the last update.
    selectedBefore = selected;
    if (cleared) {
        cleared = false;
        play(clear);
    }
}

void GearSounds::onDestroy() {
    if (auto* level = mode.get()) {
        level->onMoveUpdated.remove(this, &GearSounds::onMoveUpdated);
        level->onRemovingGear.remove(this, &GearSounds::onGearRemoved);
    }
}

void GearSounds::onMoveUpdated(int) {
    // A move counted right after a pick is a swap that stood; the boosters count theirs without one.
    if (selectedBefore > 0) {
        play(swap);
    }
}

void GearSounds::onGearRemoved(std::shared_ptr<Gear>) {
    // Only a flag, so five gears removed between two updates give one sound.
    cleared = true;
}

void GearSounds::play(const std::shared_ptr<const engine::AudioClip>& clip) {
    playSoundEffect(object(), clip);
}
