#include "ui/SwapFeedback.h"

#include "board/GearView.h"
#include "engine/Animator.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/SoundEffect.h"

void SwapFeedback::onStart() {
    mode = world().findComponent<ObjectiveGamePlayMode>();
    if (auto* level = mode.get()) {
        level->sad.add(this, &SwapFeedback::onSad);
    }
}

void SwapFeedback::onDestroy() {
    if (auto* level = mode.get()) {
        level->sad.remove(this, &SwapFeedback::onSad);
    }
}

void SwapFeedback::onSad() {
    // A repeated pick is sad too; only an undone swap sets a gear going over and back, which the views show
    // once the pick has been answered.
    sadThisFrame = true;
}

void SwapFeedback::onUpdate() {
    if (!sadThisFrame) {
        return;
    }
    sadThisFrame = false;
    bool shaken = false;
    for (auto& view : world().findComponents<GearView>()) {
        if (!view->showsUndoneSwap()) {
            continue;
        }
        auto animator = view->object().getComponent<engine::Animator>();
        auto* shaking = animator.get();
        if (shaking == nullptr) {
            shaking = &view->object().addComponent<engine::Animator>();
        }
        shaking->setTrigger("shake");
        shaken = true;
    }
    if (!shaken) {
        return;
    }
    ++count;
    playSoundEffect(object(), undone);
}
