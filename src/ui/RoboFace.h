#pragma once

#include <memory>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

// Shows the robot's face for the expression its animator is playing, and the calm face in between.
class RoboFace : public engine::Component {
public:
    engine::Ref<engine::Image> face;
    std::shared_ptr<const engine::Sprite> calm;
    std::shared_ptr<const engine::Sprite> happy;
    std::shared_ptr<const engine::Sprite> sad;
    std::shared_ptr<const engine::Sprite> excited;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    engine::Ref<engine::Animator> animator;
};
