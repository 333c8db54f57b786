#include "ui/ExpressionsManager.h"

#include "engine/SceneObject.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/SoundEffect.h"

void ExpressionsManager::onStart() {
    animator = object().getComponent<engine::Animator>();
}

void ExpressionsManager::subscribeForExpressions(ObjectiveGamePlayMode& gamePlayMode) {
    gamePlayMode.subscribeForExpressionChange(this, &ExpressionsManager::isSad, &ExpressionsManager::isHappy,
                                              &ExpressionsManager::isExcited);
}

void ExpressionsManager::isHappy() {
    express(happy, "happy");
}

void ExpressionsManager::isSad() {
    express(sad, "sad");
}

void ExpressionsManager::isExcited() {
    // Excitement has no sound of its own: it cheers like a happy face.
    express(happy, "excited");
}

void ExpressionsManager::express(const std::shared_ptr<const engine::AudioClip>& clip,
                                 const std::string& trigger) {
    playSoundEffect(object(), clip);
    if (!animator) {
        // A reaction before the first frame: the robot's animator is taken here instead.
        animator = object().getComponent<engine::Animator>();
    }
    if (auto* faces = animator.get()) {
        faces->setTrigger(trigger);
    }
}
