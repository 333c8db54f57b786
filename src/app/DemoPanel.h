#pragma once

#include <memory>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ParticleEffect.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace app {

// The placeholder scene's behaviour: its gears turn, a bar fills and empties, and the button answers a click
// with a count on the label, a tone, a burst and a shake of the title.
class DemoPanel : public engine::Component {
public:
    engine::Ref<engine::Label> status;
    engine::Ref<engine::Animator> title;
    engine::Ref<engine::ParticleEffect> burst;
    engine::Ref<engine::AudioSource> speaker;
    engine::Ref<engine::Image> bar;
    std::vector<engine::Ref<engine::SceneObject>> gears;
    std::shared_ptr<const engine::AudioClip> clickTone;

    void onButtonClicked();
    int clicks() const { return clicks_; }

protected:
    void onUpdate() override;

private:
    int clicks_ = 0;
};

}  // namespace app
