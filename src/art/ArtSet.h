#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"

namespace engine {
class Resources;
}

namespace app {

// The sprites and sounds of one family of art, drawn once per process: every engine after the first (the
// bot's plays, the difficulty report, tests) gets the same immutable pieces instead of drawing them again.
class ArtSet {
public:
    // The family as the build's art file holds it, or, when there is no such file or it lacks the family,
    // drawn here.
    static ArtSet cached(std::string_view family, ArtSet (*draw)());
    // Set by the program that writes the art file: every family is drawn, and kept for drawnFamilies.
    static inline bool drawEverything = false;

    // Pieces that failed to draw (absent) are left out; whatever failed has said why.
    void addSprite(std::shared_ptr<const engine::Sprite> sprite);
    void addClip(std::shared_ptr<const engine::AudioClip> clip);
    void addTo(engine::Resources& resources) const;

    const std::vector<std::shared_ptr<const engine::Sprite>>& sprites() const { return sprites_; }
    const std::vector<std::shared_ptr<const engine::AudioClip>>& clips() const { return clips_; }

private:
    std::vector<std::shared_ptr<const engine::Sprite>> sprites_;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips_;
};

}  // namespace app
