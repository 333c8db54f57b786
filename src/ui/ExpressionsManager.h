#pragma once

#include <memory>
#include <string>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class ObjectiveGamePlayMode;

// The robot's reactions to play: a sad face when a pick or a swap goes wrong, a happy one for a match of
// three and an excited one for a bigger match, each with its sound when sound effects are on.
class ExpressionsManager : public engine::Component {
private:
    engine::Ref<engine::Animator> animator;

public:
    std::shared_ptr<const engine::AudioClip> sad;
    std::shared_ptr<const engine::AudioClip> happy;

    void subscribeForExpressions(ObjectiveGamePlayMode& gamePlayMode);
    void isHappy();
    void isSad();
    void isExcited();

protected:
    void onStart() override;

private:
    void express(const std::shared_ptr<const engine::AudioClip>& clip, const std::string& trigger);
};
