/*
 * Puts the picture, texts and greyed-out look of one achievement into widgets that setParts has
 * stored; until it has run, the references are empty and the other two methods change nothing.
 */
#include "achievements/AchievementComponent.h"

#include <utility>

void AchievementComponent::setParts(engine::Ref<engine::Image> medal, engine::Ref<engine::Label> headingLabel,
                                    engine::Ref<engine::Label> descriptionLabel,
                                    engine::Ref<engine::Label> noteLabel) {
    medalImage = std::move(medal);
    heading = std::move(headingLabel);
    description = std::move(descriptionLabel);
    note = std::move(noteLabel);
}

// Changes only the medal's alpha, the label colours and the note. EditComponent touches none of
// these, so the grey look survives a refill of the same row, and nothing here turns it back.
void AchievementComponent::markNotYetInGame() {
    const engine::Color grey = engine::Color::fromBytes(140, 146, 158);
    if (auto* image = medalImage.get()) {
        image->color.a = 0.35f;
    }
    for (auto* label : {heading.get(), description.get()}) {
        if (label != nullptr) {
            label->color = grey;
        }
    }
    if (auto* label = note.get()) {
        label->text = kNotYetInGame;
    }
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
