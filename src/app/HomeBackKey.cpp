#include "app/HomeBackKey.h"

#include <string_view>

#include "ads/AdCard.h"
#include "app/HomeWidgets.h"
#include "app/LevelInPlay.h"
#include "app/SavingNotice.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "levels/LevelMap.h"
#include "ui/HelpScreen.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

namespace app {

namespace {

const engine::Color kVeil = engine::Color::fromBytes(8, 10, 16, 210);
const engine::Color kPanel = engine::Color::fromBytes(20, 26, 40);
const engine::Color kQuitButton = engine::Color::fromBytes(200, 70, 60);
const engine::Color kStayButton = engine::Color::fromBytes(232, 150, 52);

// The veil spans the whole canvas and blocks presses, so the screen behind the question does not
// react. Staying only hides it, so the one question can be shown again.
engine::Ref<engine::SceneObject> buildQuitQuestion(LevelMap& map) {
    auto& resources = engine::Engine::current().resources();
    auto veil =
        home::panel(map.object(), resources, "QuitPanel", {home::kCanvasWidth, home::kCanvasHeight}, kVeil);
    auto box = home::child(*veil, "Box", {});
    home::image(*box, resources, "", {860, 560}, true).color = kPanel;
    home::label(*box, "Question", {0, 150}, 72, {780, 110}, "Quit Gearwork?");
    home::label(*box, "Note", {0, 50}, 42, {780, 70}, "Your progress is saved.");
    auto& quit = home::button(*box, "Quit", {-200, -140}, {380, 120}, "Quit", kQuitButton);
    quit.onClick.add(&map, "quit", [] { engine::Engine::current().requestQuit(); });
    auto& stay = home::button(*box, "Stay", {200, -140}, {380, 120}, "Keep playing", kStayButton);
    stay.onClick.add(&map, "keepPlaying", [veilRef = veil] {
        if (auto* object = veilRef.get()) {
            object->setActive(false);
        }
    });
    return veil;
}

// The main panel is in front when it shows and no other panel of the home screen, and no screen of its own
// (help pages, achievements, the quiz), stands over it.
bool mainPanelInFront(LevelMap& map, const engine::SceneObject& question) {
    if (!map.mainPanel || !map.mainPanel->activeInHierarchy()) {
        return false;
    }
    for (const auto& panel : map.object().children()) {
        const std::string_view name = panel->name();
        if (panel.get() != map.mainPanel.get() && panel.get() != &question && name != "OldBG" &&
            panel->activeSelf()) {
            return false;
        }
    }
    const auto& world = map.world();
    for (const auto& root : world.roots()) {
        // The saving notice is always there with a canvas of its own, but only ever shows a strip that
        // takes no touches: it stands over every screen without being one.
        if (root.get() != &map.object() && root->activeSelf() && !root->getComponent<SavingNotice>() &&
            root->getComponentInChildren<engine::Canvas>()) {
            return false;
        }
    }
    return true;
}

// In a level: a help page closes, the pause screen resumes, and the level in play pauses. A level that has
// ended (its result screen up) is left to the map's answer.
bool answerInLevel(engine::World& world) {
    if (auto help = world.findComponent<HelpScreen>()) {
        help->close();
        return true;
    }
    if (auto pause = world.findComponent<PauseUI>()) {
        pause->resume();
        return true;
    }
    if (auto hud = levelInPlay(world)) {
        hud->openPause();
        return true;
    }
    return false;
}

}  // namespace

void addHomeBackKey(LevelMap& map) {
    auto question = buildQuitQuestion(map);
    map.answerBackKeyFirst = [mapRef = map.ref<LevelMap>(), question] {
        auto* screen = mapRef.get();
        auto* asking = question.get();
        if (screen == nullptr || asking == nullptr) {
            return false;
        }
        if (asking->activeSelf()) {
            asking->setActive(false);
            return true;
        }
        // An advert card over the screen takes the key for itself: one press closes the card and goes no
        // further, whichever of the two sees the press first.
        if (auto card = screen->world().findComponent<AdCard>()) {
            card->close();
            return true;
        }
        if (answerInLevel(screen->world())) {
            return true;
        }
        if (mainPanelInFront(*screen, *asking)) {
            asking->setActive(true);
            return true;
        }
        return false;
    };
}

}  // namespace app
