/*
 * Draws the two achievement medals pixel by pixel from one shape function and two sets of colours.
 * For a point of the square the function tries disc, then ribbon, then background, and the first
 * match decides the colour. The finished set is kept for the whole run and added to whichever
 * resources ask for it.
 */
#include "art/AchievementArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "art/ArtSet.h"
#include "art/PixelCanvas.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace app {

namespace {

constexpr int kSize = 96;
// Gives about 171 pixels to the unit.
constexpr float kPixelsPerUnit = kSize / 0.56f;  // the medal of a row stands 0.56 units tall

// x and y from -1 to 1, y up; one sample a pixel is enough at this size.
std::shared_ptr<engine::Sprite> paint(const std::string& name,
                                      const std::function<Rgba(float, float)>& shader) {
    return paintSquare(name, kSize, kPixelsPerUnit, Sampling::Centre, shader);
}

// Filled by position below, so changing the order of the fields would swap colours without an
// error.
struct MedalColours {
    Rgba ribbon;
    Rgba ribbonStripe;
    Rgba rim;
    Rgba face;
    Rgba gear;
};

// The colours are captured by value, so the shader does not depend on the caller's temporary.
std::shared_ptr<engine::Sprite> medal(const std::string& name, const MedalColours& c) {
    return paint(name, [c](float x, float y) {
        // The disc sits low, the two ribbon tails rise from it to the top edge.
        const float dy = y + 0.22f;
        const float r = std::sqrt(x * x + dy * dy);
        // The disc is centred at y = -0.22 and reaches from -0.96 to 0.52. Being tested first, it
        // hides the lower ends of the ribbon.
        if (r <= 0.74f) {
            if (r > 0.64f) {
                return c.rim;
            }
            const float angle = std::atan2(dy, x);
            // The cosine is positive ten times a turn, which gives ten teeth of 18 degrees with
            // gaps as wide. The gear reaches 0.42 at a tooth and 0.34 between teeth, and the hole
            // in its middle has a radius of 0.14.
            const float teeth = std::cos(angle * 10) > 0 ? 0.42f : 0.34f;
            if (r < teeth && r > 0.14f) {
                return c.gear;
            }
            return c.face;
        }
        // Each tail is 0.4 wide and leans inwards as it rises: its middle is 0.28 from the centre
        // at y = 0.2, 0.14 at 0.6 and 0 at the top, where the two meet.
        const bool leftTail = std::fabs(x + 0.28f - (y - 0.2f) * 0.35f) < 0.2f;
        const bool rightTail = std::fabs(x - 0.28f + (y - 0.2f) * 0.35f) < 0.2f;
        if (y > 0.3f && (leftTail || rightTail)) {
            // Taking the absolute x folds both tails into one, so a single test draws the stripe
            // along the middle of each.
            const bool stripe = std::fabs(std::fabs(x) - 0.28f + (y - 0.2f) * 0.35f) < 0.05f;
            return stripe ? c.ribbonStripe : c.ribbon;
        }
        return Rgba{};
    });
}

}  // namespace

namespace {

ArtSet drawAchievementArt() {
    ArtSet art;
    art.addSprite(medal("Achievements/MedalAchieved", {{0.16f, 0.36f, 0.75f, 1},
                                                       {0.85f, 0.2f, 0.2f, 1},
                                                       {0.72f, 0.5f, 0.08f, 1},
                                                       {0.98f, 0.8f, 0.22f, 1},
                                                       {0.8f, 0.58f, 0.1f, 1}}));
    art.addSprite(medal("Achievements/MedalLocked", {{0.36f, 0.38f, 0.42f, 1},
                                                     {0.46f, 0.48f, 0.52f, 1},
                                                     {0.4f, 0.41f, 0.44f, 1},
                                                     {0.58f, 0.6f, 0.63f, 1},
                                                     {0.47f, 0.49f, 0.52f, 1}}));
    return art;
}

}  // namespace

void registerAchievementArt(engine::Resources& resources) {
    // Static, so the set is obtained once, on the first call; later calls only add it again.
    static const ArtSet art = ArtSet::cached("Achievements", drawAchievementArt);
    art.addTo(resources);
}

}  // namespace app
