#include "app/HomeTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/GearCards.h"
#include "app/HomeWidgets.h"
#include "app/LevelMapLayout.h"
#include "app/PlayerChoicesPanel.h"
#include "art/HomeArt.h"
#include "art/ResultArt.h"
#include "engine/AudioSource.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "levels/LevelMap.h"
#include "levels/ObjectivesPanel.h"

namespace app {

namespace {

using engine::Color;
using engine::Vec2;

const Color kPanelColour = Color::fromBytes(20, 26, 40, 255);
const Color kMainButton = Color::fromBytes(232, 150, 52);
const Color kQuietButton = Color::fromBytes(70, 90, 130);

// The notice for a map held on the level just reached.
constexpr const char* kMapHeld = "Map held here";
constexpr const char* kMapHeldDetail = "It scrolls again after Home or Escape.";

// The tile-swap demo's menu scene, when the game carries it: it explains the demo before its board opens.
constexpr const char* kTileDemoMenuScene = "Menu";

// The sprite that marks each special kind, in the objectives panel's order (GearType value 1 to 6).
constexpr std::array<const char*, 6> kKindMarks{
    "Gears/Solid",  "Gears/TimerBadge", "Gears/NumberChangeBadge", "Gears/ColorChangeBadge",
    "Gears/Frozen", "Gears/Mega"};

// A press handler that reaches the map only while it stands.
template <class Action>
void onPress(engine::Button& button, LevelMap& map, std::string name, Action action) {
    // The action is copied into the handler and gets the map as an argument, so it need not
    // capture one. If the map is gone the press does nothing.
    button.onClick.add(&map, std::move(name), [mapRef = map.ref<LevelMap>(), action] {
        if (auto* screen = mapRef.get()) {
            action(*screen);
        }
    });
}

// Opens one of the screen's panels, found by name as the panels further down the tree are built later.
void showPanel(LevelMap& screen, std::string_view name) {
    // A name that matches no child is passed over silently, so a renamed panel would leave its
    // button without effect.
    if (auto panel = screen.object().findChild(name)) {
        panel->setActive(true);
    }
}

void buildMainPanel(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::child(root, "MainPanel", {});
    map.mainPanel = panel;
    auto emblem = home::child(*panel, "Emblem", {0, 560});
    home::image(*emblem, resources, "Home/Emblem", {360, 360});
    home::label(*panel, "Title", {0, 300}, 150, {1000, 180}, "GEARWORK").bold = true;
    home::label(*panel, "Subtitle", {0, 180}, 48, {1000, 70}, "Match the gears, clear the board");

    auto& play = home::button(*panel, "Play", {0, 0}, {600, 150}, "Play", kMainButton);
    onPress(play, map, "play", [](LevelMap& screen) {
        screen.mainPanel->setActive(false);
        screen.levelMap->setActive(true);
        screen.openLevelMap();
    });
    auto& settingsButton = home::button(*panel, "Settings", {0, -190}, {600, 130}, "Settings", kQuietButton);
    onPress(settingsButton, map, "settings", [](LevelMap& screen) {
        showPanel(screen, "SettingsPanel");
        screen.openSettings();
    });
    auto& helpButton = home::button(*panel, "Help", {0, -350}, {600, 130}, "How to play", kQuietButton);
    onPress(helpButton, map, "help", [](LevelMap& screen) {
        // The illustrated help pages when the game carries them; the short text panel otherwise.
        auto& templates = engine::Engine::current().resources();
        if (templates.hasTemplate("HelpScreen")) {
            templates.instantiate("HelpScreen");
        } else {
            showPanel(screen, "HelpPanel");
        }
    });
    auto& achievements =
        home::button(*panel, "Achievements", {0, -510}, {600, 130}, "Achievements", kQuietButton);
    onPress(achievements, map, "achievements", [](LevelMap&) {
        auto& templates = engine::Engine::current().resources();
        if (templates.hasTemplate("AchievementUI")) {
            templates.instantiate("AchievementUI");
        } else {
            engine::logWarning("the achievements screen is not available");
        }
    });
    auto& tiles = home::button(*panel, "TileSwap", {0, -670}, {600, 130}, "Tile swap", kQuietButton);
    onPress(tiles, map, "tiles", [](LevelMap&) {
        auto& scenes = engine::Engine::current().scenes();
        if (scenes.find(kTileDemoMenuScene) != nullptr) {
            scenes.load(kTileDemoMenuScene);
        } else {
            engine::logWarning("the tile-swap demo is not available");
        }
    });
#ifndef __EMSCRIPTEN__
    // A window game can be left from its main panel; a page is left by closing its tab. The button asks the
    // same question as the back key.
    auto& quit = home::button(*panel, "Quit", {0, -830}, {600, 130}, "Quit", kQuietButton);
    onPress(quit, map, "quit", [](LevelMap& screen) { showPanel(screen, "QuitPanel"); });
#endif
}

// The settings panel in the pause panel's look: a veil over the screen, the framed panel, and rows of a name
// on the left, then the setting with its two ends named. Rows go down from the top at one pitch, so a row
// more is one more call.
class SettingsRows {
public:
    static constexpr float kFrameWidth = 920;
    static constexpr float kFrameHeight = 1340;
    static constexpr float kPitch = 140;

    SettingsRows(engine::SceneObject& frame, float firstY) : frame_(frame), y_(firstY) {}

    engine::Slider& slider(const char* name, const char* caption, const char* off = "Off",
                           const char* on = "On") {
        const float y = next();
        name_(name, caption, y);
        home::label(frame_, std::string(name) + "Off", {-20, y}, 36, {110, 60}, off);
        home::label(frame_, std::string(name) + "On", {355, y}, 36, {90, 60}, on);
        return screens::onOffSlider(*home::child(frame_, std::string(name) + "Slider", {165, y}), {250, 72});
    }

    // A row of two toggles that exclude each other, under a caption of its own.
    std::pair<engine::Toggle*, engine::Toggle*> choice(const char* name, const char* caption,
                                                       const char* first, const char* second) {
        const float y = next();
        name_(name, caption, y);
        auto group = std::make_shared<engine::ToggleGroup>();
        auto& a = toggle(first, 0, y);
        auto& b = toggle(second, 230, y);
        a.group = group;
        b.group = group;
        group->members = {a.ref<engine::Toggle>(), b.ref<engine::Toggle>()};
        return {&a, &b};
    }

    float nextY() const { return y_; }

private:
    float next() {
        const float y = y_;
        y_ -= kPitch;
        return y;
    }
    void name_(const char* name, const char* caption, float y) {
        home::label(frame_, std::string(name) + "Label", {-235, y}, 54, {290, 80}, caption).alignment =
            engine::Label::Alignment::Left;
    }
    engine::Toggle& toggle(const char* name, float x, float y) {
        auto object = home::child(frame_, std::string(name) + "Toggle", {x - 40, y});
        auto& toggle = object->addComponent<engine::Toggle>();
        toggle.size = {80, 80};
        toggle.color = kMainButton;
        home::label(frame_, std::string(name) + "Label", {x + 82, y}, 46, {130, 70}, name).alignment =
            engine::Label::Alignment::Left;
        return toggle;
    }

    engine::SceneObject& frame_;
    float y_;
};

void buildSettingsPanel(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::child(root, "SettingsPanel", {});
    panel->addComponent<engine::Canvas>().sortingOrder = home::kPanelOrder;
    home::image(*panel, resources, "", {home::kCanvasWidth, home::kCanvasHeight}, true).color =
        Color{0.02f, 0.03f, 0.06f, 0.6f};
    auto frame = home::child(*panel, "Frame", {0, 40});
    home::image(*frame, resources, "Result/Panel", {SettingsRows::kFrameWidth, SettingsRows::kFrameHeight},
                true);
    panel->setActive(false);
    home::label(*frame, "Title", {0, 520}, 96, {760, 120}, "Settings").bold = true;
    const auto mapRef = map.ref<LevelMap>();

    SettingsRows rows(*frame, 330);
    auto& music = rows.slider("Music", "Music");
    music.onValueChanged.add(&map, "musicOn", [mapRef, &music](float) {
        if (auto* screen = mapRef.get()) {
            screen->musicOn(music);
        }
    });
    auto& sound = rows.slider("Sound", "Sound");
    sound.onValueChanged.add(&map, "soundOn", [mapRef, &sound](float) {
        if (auto* screen = mapRef.get()) {
            screen->soundOn(sound);
        }
    });
    auto& hints = rows.slider("Hints", "Hints");
    hints.onValueChanged.add(&map, "hintOn", [mapRef, &hints](float) {
        if (auto* screen = mapRef.get()) {
            screen->hintOn(hints);
        }
    });
    map.musicSlider = music.ref<engine::Slider>();
    map.soundSlider = sound.ref<engine::Slider>();
    map.hintSlider = hints.ref<engine::Slider>();

    auto [touchToggle, dragToggle] = rows.choice("Controls", "Controls", "Touch", "Drag");
    auto& touch = *touchToggle;
    auto& drag = *dragToggle;
    touch.onValueChanged.add(&map, "ToggleTouchControl", [mapRef, &touch](bool) {
        if (auto* screen = mapRef.get()) {
            screen->ToggleTouchControl(touch);
        }
    });
    drag.onValueChanged.add(&map, "ToggleDragControl", [mapRef, &drag](bool) {
        if (auto* screen = mapRef.get()) {
            screen->ToggleDragControl(drag);
        }
    });
    map.touchToggle = touch.ref<engine::Toggle>();
    map.dragToggle = drag.ref<engine::Toggle>();
    // What each style takes, under the choice.
    const float hintY = rows.nextY() + 60;
    home::label(*frame, "TouchHint", {0, hintY}, 38, {780, 56}, "Touch: tap one gear, then another.");
    home::label(*frame, "DragHint", {0, hintY - 52}, 38, {780, 56}, "Drag: drag one gear onto another.");

    // Close and More (the second page of choices) share the bottom row.
    auto& close = home::button(*frame, "Close", {-220, -520}, {400, 130}, "Close", kQuietButton);
    close.onClick.add(&map, "closeSettings", [panelRef = panel] {
        if (auto* object = panelRef.get()) {
            object->setActive(false);
        }
    });
}

// The short text version of the help, which the main panel's Help button shows when there is no
// "HelpScreen" template.
void buildHelpPanel(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::panel(root, resources, "HelpPanel", {960, 1400}, kPanelColour);
    home::label(*panel, "Title", {0, 590}, 90, {800, 120}, "How to play").bold = true;
    const std::array<const char*, 9> lines{
        "Swap any two gears to make a group",    "of three or more that match.",
        "Levels 1-10 match by colour,",          "11-20 by number, 21-30 by both.",
        "Reach the score, or clear the special", "gears the level asks for,",
        "before the moves or the time run out.", "A failed level costs a life;",
        "lives come back every 15 minutes."};
    // Each line is a label of its own, 95 pixels below the one before. The nine lines run from 430
    // down to 430 - 8 * 95 = -330, clear of the Close button at -590; more lines or a larger step
    // use up that gap.
    float y = 430;
    for (const char* line : lines) {
        home::label(*panel, "Line", {0, y}, 50, {900, 70}, line);
        y -= 95;
    }
    auto& close = home::button(*panel, "Close", {0, -590}, {400, 120}, "Close", kQuietButton);
    close.onClick.add(&map, "closeHelp", [panelRef = panel] {
        if (auto* object = panelRef.get()) {
            object->setActive(false);
        }
    });
}

void buildObjectivesPanel(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto object = home::panel(root, resources, "ObjectivesPanel", {960, 900}, kPanelColour);
    auto& panel = object->addComponent<ObjectivesPanel>();
    home::label(*object, "Title", {0, 350}, 80, {800, 110}, "Objectives").bold = true;
    for (std::size_t i = 0; i < kKindMarks.size(); ++i) {
        const float x = -375.0f + 150.0f * static_cast<float>(i);
        auto entry = home::child(*object, "Objective" + std::to_string(i + 1), {x, 120});
        auto picture = home::child(*entry, "Picture", {0, 30});
        home::image(*picture, resources, kKindMarks[i], {110, 110});
        panel.objectsToShow.push_back(entry);
        panel.objectivesCount.push_back(
            home::label(*entry, "Count", {0, -70}, 56, {140, 70}, "0").ref<engine::Label>());
    }
    panel.boardTypeText =
        home::label(*object, "BoardTypeText", {0, -80}, 44, {900, 70}, "").ref<engine::Label>();
    panel.objectiveWords =
        home::label(*object, "ObjectiveWords", {0, -165}, 42, {900, 70}, "").ref<engine::Label>();
    map.objectivesPanel = panel.ref<ObjectivesPanel>();

    auto& play = home::button(*object, "Play", {-200, -300}, {340, 130}, "Play", kMainButton);
    onPress(play, map, "openGameLevel", [](LevelMap& screen) { screen.openGameLevel(); });
    auto& close = home::button(*object, "Close", {200, -300}, {340, 130}, "Back", kQuietButton);
    onPress(close, map, "closeObjectivesPanel", [](LevelMap& screen) {
        screen.closeObjectivesPanel();
        // A map that walked the head in from a finished level stays where it is until the scene is loaded
        // again: say so, rather than leave the player dragging a map that does not move.
        auto* view = screen.levelMapScrollRect.get();
        if (view != nullptr && !view->enabled()) {
            screen.openPopup(kMapHeld);
            if (auto detail = screen.popupPanel ? screen.popupPanel->findChild("PopupDetail") : nullptr) {
                if (auto label = detail->getComponent<engine::Label>()) {
                    label->text = kMapHeldDetail;
                }
            }
        }
    });
}

void buildPopup(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::panel(root, resources, "PopupPanel", {800, 500}, kPanelColour);
    map.popupPanel = panel;
    map.popupText = home::label(*panel, "PopupText", {0, 110}, 70, {760, 100}, "").ref<engine::Label>();
    // A second, smaller line that only some notices use; emptied when the notice goes.
    auto& detail = home::label(*panel, "PopupDetail", {0, 10}, 42, {760, 70}, "");
    auto& ok = home::button(*panel, "Ok", {0, -140}, {300, 120}, "OK", kMainButton);
    ok.onClick.add(&map, "closePopup", [panelRef = panel, detailRef = detail.ref<engine::Label>()] {
        if (auto* object = panelRef.get()) {
            object->setActive(false);
        }
        if (auto* line = detailRef.get()) {
            line->text.clear();
        }
    });
}

void buildScreen(engine::SceneObject& root) {
    auto& resources = engine::Engine::current().resources();
    // Canvas pixels: the 1080 by 1920 layout fills the camera's view.
    const float scale = 10.0f / home::kCanvasHeight;
    root.setLocalScale({scale, scale, 1});
    root.addComponent<engine::Canvas>();
    auto& music = root.addComponent<engine::AudioSource>();
    music.clip = resources.clip("Home/Music");
    music.loop = true;
    music.channel = engine::AudioChannel::Music;
    music.playOnAwake = true;
    auto& map = root.addComponent<LevelMap>();

    auto background = home::child(root, "OldBG", {});
    background->addComponent<engine::Canvas>().sortingOrder = -1;
    auto sky = home::child(*background, "Sky", {});
    home::image(*sky, resources, "Home/Background", {home::kCanvasWidth, home::kCanvasHeight});
    map.oldBG = background;

    // Panels later in the tree draw over, and take presses before, the ones above them.
    buildMainPanel(root, resources, map);
    buildLevelMapPanel(root, resources, map);
    buildSettingsPanel(root, resources, map);
    PlayerChoicesPanel::build(root, resources, *root.findChild("SettingsPanel"));
    buildHelpPanel(root, resources, map);
    buildObjectivesPanel(root, resources, map);
    buildPopup(root, resources, map);
    gear_cards::build(root, resources);
}

}  // namespace

void registerHomeTemplates(engine::Resources& resources) {
    // One sprite stands for the whole set: when "Home/Map" is present, the home art is taken as
    // registered and is not made again.
    if (!resources.hasSprite("Home/Map")) {
        registerHomeArt(resources);
    }
    // The map's stars are the result screen's.
    if (!resources.hasSprite("Result/Star")) {
        registerResultArt(resources);
    }
    // Only the recipe is stored here. The tree is built at each instantiate, and buildScreen then
    // asks the current engine for the resources, so an engine must be running by that time.
    resources.addTemplate("LevelMapScreen", [](engine::SceneObject& root) { buildScreen(root); });
}

}  // namespace app
