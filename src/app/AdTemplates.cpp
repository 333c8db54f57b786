/*
 * Builds the game's own two adverts in code, a full-screen card and a strip, and registers them as
 * templates. Both are plain canvases with a coloured background and labels; the card also has a
 * close button wired to its AdCard, through which InterstitialAd learns that the player has closed
 * it. Their sorting orders put the card (1000) above the strip (900).
 */
#include "app/AdTemplates.h"

#include "ads/AdCard.h"
#include "ads/BannerView.h"
#include "app/ScreenWidgets.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace app {

namespace {

constexpr float kScreenWidth = 5.625f;
constexpr float kScreenHeight = 10.0f;

// Makes a label nearly as wide as the screen and 1.3 times the font size high: size 0.7 gives a
// box of 5.225 by 0.91. Callers that need another box set size afterwards.
engine::Label& addLabel(engine::SceneObject& parent, const char* name, const char* text,
                        engine::Vec2 position, float fontSize, engine::Color color = engine::Color::white()) {
    auto& label =
        screens::label(parent, name, position, fontSize, {kScreenWidth - 0.4f, fontSize * 1.3f}, text);
    label.color = color;
    return label;
}

void buildInterstitial(engine::Resources& resources, engine::SceneObject& root) {
    // In front of every screen of the game, and it takes every touch while it is up.
    root.addComponent<engine::Canvas>().sortingOrder = 1000;
    auto& background = screens::colourImage(root, "Background", {}, {kScreenWidth, kScreenHeight},
                                            engine::Color::fromBytes(155, 48, 255));
    background.blocksPointer = true;
    addLabel(root, "Notice", "Advertisement", {0, 4.6f}, 0.18f, engine::Color::fromBytes(235, 220, 255));
    addLabel(root, "Title", "Gearwork", {0, 2.6f}, 0.7f).bold = true;
    auto& art = screens::colourImage(root, "Art", {0, 0.6f}, {2.4f, 2.4f}, engine::Color::white());
    // The picture is optional: without the sprite the card is still built, with the white image
    // left as it is.
    if (resources.hasSprite("Ads/Gear")) {
        art.sprite = resources.sprite("Ads/Gear");
    }
    addLabel(root, "Pitch", "Thirty levels of gears to match.", {0, -1.3f}, 0.28f);
    addLabel(root, "Pitch2", "Play the daily math quiz for a free life!", {0, -1.8f}, 0.24f);

    auto closeObject = root.createChild("CloseButton");
    closeObject->setLocalPosition({0, -3.6f, 0});
    auto& close = closeObject->addComponent<engine::Button>();
    close.size = {2.4f, 0.8f};
    close.color = engine::Color::fromBytes(40, 20, 70);
    auto& closeText = addLabel(*closeObject, "Text", "Close", {}, 0.32f);
    // The default box would be 5.225 wide, far beyond the button, so the text takes the button's
    // 2.4 by 0.8.
    closeText.size = close.size;
    closeText.bold = true;

    // InterstitialAd::show looks for this component and, if there is none, destroys the card and
    // reports failure, since nothing could close it.
    auto& card = root.addComponent<AdCard>();
    close.onClick.add(&card, &AdCard::close);
}

// Laid out at the template width declared in BannerView, which is what the strip is stretched
// from, so both must change together.
void buildBanner(engine::SceneObject& root) {
    root.addComponent<engine::Canvas>().sortingOrder = 900;
    screens::colourImage(root, "Background", {}, {BannerView::kTemplateWidth, BannerView::kHeight},
                         engine::Color::fromBytes(155, 48, 255));
    auto& text = addLabel(root, "Text", "Gearwork: thirty levels of gears to master", {}, 0.2f);
    text.size = {BannerView::kTemplateWidth - 0.2f, BannerView::kHeight};
}

}  // namespace

void registerAdTemplates(engine::Resources& resources) {
    resources.addTemplate("HouseInterstitial",
                          [&resources](engine::SceneObject& root) { buildInterstitial(resources, root); });
    resources.addTemplate("HouseBanner", buildBanner);
}

}  // namespace app
