#include "art/ArtSet.h"

#include "engine/Resources.h"

namespace app {

void ArtSet::addSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (sprite) {
        sprites_.push_back(std::move(sprite));
    }
}

void ArtSet::addClip(std::shared_ptr<const engine::AudioClip> clip) {
    if (clip) {
        clips_.push_back(std::move(clip));
    }
}

void ArtSet::addTo(engine::Resources& resources) const {
    for (const auto& sprite : sprites_) {
        resources.addSprite(sprite);
    }
    for (const auto& clip : clips_) {
        resources.addClip(clip);
    }
}

}  // namespace app
