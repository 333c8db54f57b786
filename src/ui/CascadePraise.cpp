/*
 * Counts the frames in which gears are removed and turns that count into a word once the level
 * reports its matching complete. Removal events only raise a flag, which onUpdate or
 * onMatchCompleted folds into the count of clearings, so many gears in one frame count once. A
 * changed move count marks the clearings as the result of a move. onUpdate also runs the word's
 * swelling and hides it when its time is over.
 */
#include "ui/CascadePraise.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"

std::string CascadePraise::wordFor(int count) {
    if (count >= 4) {
        return "Gear storm!";
    }
    if (count == 3) {
        return "Clockwork!";
    }
    if (count == 2) {
        return "Chain!";
    }
    return {};
}

void CascadePraise::onStart() {
    mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        level->onRemovingGear.add(this, &CascadePraise::onGearRemoved);
        level->onMoveUpdated.add(this, &CascadePraise::onMoveUpdated);
        level->onMatchCompleted.add(this, &CascadePraise::onMatchCompleted);
        // The baseline for onMoveUpdated: without it the first report of an unchanged count could
        // pass for a move.
        lastMoves = level->getCurrentMoves();
    }
    show(false);
}

void CascadePraise::show(bool shown) {
    // With a panel only the panel is switched, and the label's own object only when there is none.
    // showing and the scaling in onUpdate make the same choice, so the three must change together.
    if (auto* behind = panel.get()) {
        behind->setActive(shown);
    } else if (auto* label = word.get()) {
        label->object().setActive(shown);
    }
}

bool CascadePraise::showing() const {
    const auto* behind = panel.get();
    const auto* label = word.get();
    return behind != nullptr ? behind->activeInHierarchy()
                             : label != nullptr && label->object().activeInHierarchy();
}

void CascadePraise::onDestroy() {
    if (auto* level = mode.get()) {
        level->onRemovingGear.remove(this, &CascadePraise::onGearRemoved);
        level->onMoveUpdated.remove(this, &CascadePraise::onMoveUpdated);
        level->onMatchCompleted.remove(this, &CascadePraise::onMatchCompleted);
    }
}

void CascadePraise::onGearRemoved(std::shared_ptr<Gear>) {
    removedThisFrame = true;
}

void CascadePraise::onMoveUpdated(int moves) {
    // The count is told again after some rescans without a move; only a change of it is a move.
    moveMade = moveMade || moves != lastMoves;
    lastMoves = moves;
}

void CascadePraise::onMatchCompleted() {
    // All of a move's removals come in one frame, and each cascade in a frame of its own after its gears
    // have landed.
    if (removedThisFrame) {
        // Takes in a removal from this same frame that onUpdate has not counted yet; left
        // standing, it would be added to the next move's clearings.
        ++clearings;
        removedThisFrame = false;
    }
    // The first clearing is the move's own match, so three clearings give two cascades and
    // "Chain!". Clearings without a move give 0 and no praise.
    cascades = moveMade ? std::max(0, clearings - 1) : 0;
    clearings = 0;
    moveMade = false;
    const std::string praise = wordFor(cascades);
    auto* shown = word.get();
    if (praise.empty() || shown == nullptr) {
        return;
    }
    shown->text = praise;
    show(true);
    // Starts the time afresh, also when an earlier word is still up.
    shownFor = 0;
}

void CascadePraise::onUpdate() {
    // Must stay ahead of the return below, since clearings are counted while no word is showing
    // too.
    if (removedThisFrame) {
        ++clearings;
        removedThisFrame = false;
    }
    auto* shown = word.get();
    if (shownFor < 0 || shown == nullptr) {
        return;
    }
    shownFor += world().time().deltaTime();
    // At 0.12 seconds t is 0.1 and the scale 0.6 + 0.4 * 0.5 = 0.8; from 0.24 seconds on it stays
    // at 1.
    const float t = shownFor / kShownSeconds;
    if (t >= 1) {
        show(false);
        shownFor = -1;
        return;
    }
    // Swells in over the first fifth.
    const float scale = 0.6f + 0.4f * std::min(1.0f, t * 5);
    if (auto* behind = panel.get()) {
        behind->setLocalScale({scale, scale, 1});
    } else {
        shown->object().setLocalScale({scale, scale, 1});
    }
}
