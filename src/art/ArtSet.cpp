/*
 * Gives each family of art either from the art file named at compile time or by calling its draw
 * function. With drawEverything set, the file is skipped and the result is also recorded in
 * drawnFamilies.
 */
#include "art/ArtSet.h"

#include <string>

#include "art/ArtFile.h"
#include "engine/Resources.h"

namespace app {

ArtFamilies& drawnFamilies() {
    static ArtFamilies families;
    return families;
}

ArtSet ArtSet::cached(std::string_view family, ArtSet (*draw)()) {
    if (!drawEverything) {
#ifdef GEARWORK_ART_FILE
        std::string ignored;  // without the file the family is drawn, as it always could be
        if (auto built = readArtFamily(GEARWORK_ART_FILE, family, ignored)) {
            return std::move(*built);
        }
#endif
        return draw();
    }
    ArtSet art = draw();
    // The copy shares the sprites and clips with the returned set, since only pointers are copied;
    // drawing a family again replaces its entry.
    drawnFamilies().insert_or_assign(std::string(family), art);
    return art;
}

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
