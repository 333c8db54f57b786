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

// One row of the achievements screen: a medal, a heading, a description and a note that is empty unless the
// achievement cannot be earned yet.
class AchievementComponent : public engine::Component {
public:
    static constexpr std::string_view kNotYetInGame = "Not in the game yet";

    // The row's template hands over its widgets; the note may be absent.
    void setParts(engine::Ref<engine::Image> medal, engine::Ref<engine::Label> headingLabel,
                  engine::Ref<engine::Label> descriptionLabel, engine::Ref<engine::Label> noteLabel = {});

    void EditComponent(std::shared_ptr<const engine::Sprite> _medal, std::string_view _heading,
                       std::string_view _desc);
    // Greys the row out and says that no play earns it for now.
    void markNotYetInGame();

private:
    engine::Ref<engine::Image> medalImage;
    engine::Ref<engine::Label> heading;
    engine::Ref<engine::Label> description;
    engine::Ref<engine::Label> note;
};
