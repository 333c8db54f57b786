/*
 * Decides whether a level brings a gear kind that the player has not met, and shows that kind's
 * card before the level opens. One hidden panel is built with the home screen and refilled for
 * each card. A press on a level looks for a card: with none the map opens the level at once,
 * otherwise the kind is stored as seen and the Play button opens the level. The parts are found
 * again by child name, so the names used in building and in filling must agree.
 */
#include "app/GearCards.h"

#include <array>

#include "app/HomeWidgets.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "levels/LevelData.h"
#include "levels/LevelMap.h"
#include "levels/LevelSetup.h"

namespace app::gear_cards {

namespace {

// The order is the order of introduction: cardFor takes the first row that fits. The second number
// picks the sprite, so the timer gear's 4 shows "Gears/4" under its badge.
constexpr std::array<Card, 5> kCards{{
    {1, 2, "Gears/Solid", false, "Solid gear", "It needs two matches before it goes."},
    {2, 4, "Gears/TimerBadge", true, "Timer gear", "After 3 moves it turns into a solid gear."},
    {3, 6, "Gears/NumberChangeBadge", true, "Number-change gear", "It takes a new number every 3rd move."},
    {4, 8, "Gears/ColorChangeBadge", true, "Colour-change gear", "It takes a new colour every 3rd move."},
    {5, 1, "Gears/Frozen", false, "Frozen gear", "It matches nothing and spreads to its neighbours."},
}};

constexpr const char* kPanel = "GearCardPanel";

// A kind without an entry reads as 0, which counts as not yet seen.
bool seen(int gearType) {
    return engine::Engine::current().prefs().getInt(storeKey(gearType), 0) == 1;
}

}  // namespace

// Kind 3 gives "GearCard_3". These keys live in players' stores, so a changed prefix would show
// every card again.
std::string storeKey(int gearType) {
    return "GearCard_" + std::to_string(gearType);
}

std::optional<Card> cardFor(int levelNumber) {
    // The level's start reads the level afresh, so this read leaves nothing behind that matters.
    auto level = LevelSetup::getInstance().loadLevel(levelNumber, LevelSetup::kLevelFile);
    if (!level || !level->getLevelGears()) {
        return std::nullopt;
    }
    // Cards are the outer loop, so the table decides and not the level's own order. If a level
    // lists frozen (5) before solid (1) and both are new, solid is shown now and frozen waits for
    // a later press.
    for (const Card& card : kCards) {
        for (const auto& gear : *level->getLevelGears()) {
            // An entry with nothing to generate does not count, as the player would not meet that
            // gear.
            if (gear && gear->getGearType() == card.gearType && gear->getNumberToGenerate() > 0 &&
                !seen(card.gearType)) {
                return card;
            }
        }
    }
    return std::nullopt;
}

void build(engine::SceneObject& root, engine::Resources& resources) {
    auto panel = home::child(root, kPanel, {});
    panel->addComponent<engine::Canvas>().sortingOrder = home::kPanelOrder;
    home::image(*panel, resources, "", {home::kCanvasWidth, home::kCanvasHeight}, true).color =
        engine::Color{0.02f, 0.03f, 0.06f, 0.6f};
    auto frame = home::child(*panel, "Frame", {0, 0});
    home::image(*frame, resources, "Result/Panel", {860, 1000}, true);
    home::label(*frame, "Heading", {0, 380}, 56, {760, 80}, "A new gear");
    home::label(*frame, "Title", {0, 280}, 80, {760, 110}, "").bold = true;
    auto picture = home::child(*frame, "Picture", {0, 60});
    // This sprite and the overlay's are only starting values; openLevelThroughCard replaces both
    // before the panel shows.
    home::image(*picture, resources, "Gears/2", {260, 260});
    auto overlay = home::child(*picture, "Overlay", {});
    home::image(*overlay, resources, "Gears/Solid", {260, 260});
    home::label(*frame, "Sentence", {0, -160}, 46, {780, 70}, "");
    home::label(*frame, "Help", {0, -230}, 36, {780, 56}, "How to play lists every special gear.");
    home::button(*frame, "Play", {0, -380}, {420, 130}, "Play", engine::Color::fromBytes(232, 150, 52));
    panel->setActive(false);
}

void openLevelThroughCard(LevelMap& map, int levelNumber) {
    auto panel = map.object().findChild(kPanel);
    // Without a panel no card is looked up, and the level opens directly.
    const auto card = panel ? cardFor(levelNumber) : std::nullopt;
    if (!card) {
        map.openLevel(levelNumber);
        return;
    }
    auto& resources = engine::Engine::current().resources();
    auto frame = panel->findChild("Frame");
    if (auto title = frame->findChild("Title")) {
        title->getComponent<engine::Label>()->text = card->title;
    }
    if (auto sentence = frame->findChild("Sentence")) {
        sentence->getComponent<engine::Label>()->text = card->sentence;
    }
    if (auto picture = frame->findChild("Picture")) {
        picture->getComponent<engine::Image>()->sprite =
            resources.sprite("Gears/" + std::to_string(card->colour));
        if (auto overlay = picture->findChild("Overlay")) {
            auto image = overlay->getComponent<engine::Image>();
            image->sprite = resources.sprite(card->overlay);
            // A badge is 120 wide and sits 75 off the centre on both axes, while a plate covers
            // the full 260. Size and position are set both ways because the panel may still hold
            // the previous card's layout.
            const float side = card->badge ? 120.0f : 260.0f;
            image->size = {side, side};
            overlay->setLocalPosition(card->badge ? engine::Vec3{75, 75, 0} : engine::Vec3{});
        }
    }
    // Stored when the card is shown, not when Play is pressed, so a player who leaves the card
    // does not get it again.
    engine::Engine::current().prefs().setInt(storeKey(card->gearType), 1);
    panel->setActive(true);
    auto play = frame->findChild("Play")->getComponent<engine::Button>();
    // The button is reused, and a handler left from an earlier card would open that card's level
    // as well.
    play->onClick.clear();
    // The handler runs long after this function has returned, so it keeps refs and a copy of the
    // number, and checks each ref before using it.
    play->onClick.add(&map, "playAfterCard", [mapRef = map.ref<LevelMap>(), panelRef = panel, levelNumber] {
        if (auto* shown = panelRef.get()) {
            shown->setActive(false);
        }
        if (auto* screen = mapRef.get()) {
            screen->openLevel(levelNumber);
        }
    });
}

}  // namespace app::gear_cards
