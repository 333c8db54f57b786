#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

// The two medal pictures of the achievements screen: entry 0 for an achieved achievement, entry 1 for one not
// yet achieved.
using AchievementMedals = std::array<std::shared_ptr<const engine::Sprite>, 2>;

// One row of the achievements screen: a medal, a heading and a description.
class AchievementComponent : public engine::Component {
public:
    // The row's template hands over its widgets.
    void setParts(engine::Ref<engine::Image> medal, engine::Ref<engine::Label> headingLabel,
                  engine::Ref<engine::Label> descriptionLabel);

    void EditComponent(std::shared_ptr<const engine::Sprite> _medal, std::string_view _heading,
                       std::string_view _desc);

private:
    engine::Ref<engine::Image> medalImage;
    engine::Ref<engine::Label> heading;
    engine::Ref<engine::Label> description;
};
