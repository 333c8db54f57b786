#include "achievements/AchievementComponent.h"

#include <utility>

void AchievementComponent::setParts(engine::Ref<engine::Image> medal, engine::Ref<engine::Label> headingLabel,
                                    engine::Ref<engine::Label> descriptionLabel) {
    medalImage = std::move(medal);
    heading = std::move(headingLabel);
    description = std::move(descriptionLabel);
}

void AchievementComponent::EditComponent(std::shared_ptr<const engine::Sprite> _medal,
                                         std::string_view _heading, std::string_view _desc) {
    // A row built without one of its parts still shows the others.
    if (auto* image = medalImage.get()) {
        image->sprite = std::move(_medal);
    }
    if (auto* label = heading.get()) {
        label->text = _heading;
    }
    if (auto* label = description.get()) {
        label->text = _desc;
    }
}
