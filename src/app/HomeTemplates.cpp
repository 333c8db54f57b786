#include "app/HomeTemplates.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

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

// The tile-swap demo's menu scene, when the game carries it: it explains the demo before its board opens.
constexpr const char* kTileDemoMenuScene = "Menu";

// The sprite that marks each special kind, in the objectives panel's order (GearType value 1 to 6).
constexpr std::array<const char*, 6> kKindMarks{
    "Gears/Solid",  "Gears/TimerBadge", "Gears/NumberChangeBadge", "Gears/ColorChangeBadge",
    "Gears/Frozen", "Gears/Mega"};

// A press handler that reaches the map only while it stands.
template <class Action>
void onPress(engine::Button& button, LevelMap& map, std::string name, Action action) {
    button.onClick.add(&map, std::move(name), [mapRef = map.ref<LevelMap>(), action] {
        if (auto* screen = mapRef.get()) {
            action(*screen);
        }
    });
}

// Opens one of the screen's panels, found by name as the panels further down the tree are built later.
void showPanel(LevelMap& screen, std::string_view name) {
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
}

engine::Slider& settingSlider(engine::SceneObject& panel, const char* name, float y) {
    home::label(panel, std::string(name) + "Label", {-260, y}, 56, {360, 80}, name).alignment =
        engine::Label::Alignment::Left;
    auto object = home::child(panel, std::string(name) + "Slider", {200, y});
    auto& slider = object->addComponent<engine::Slider>();
    slider.size = {380, 70};
    slider.minValue = 0;
    slider.maxValue = 1;
    slider.wholeNumbers = true;
    slider.color = kMainButton;
    return slider;
}

engine::Toggle& controlToggle(engine::SceneObject& panel, const char* name, float x, float y) {
    auto object = home::child(panel, std::string(name) + "Toggle", {x, y});
    auto& toggle = object->addComponent<engine::Toggle>();
    toggle.size = {90, 90};
    toggle.color = kMainButton;
    home::label(panel, std::string(name) + "Label", {x + 150, y}, 52, {200, 80}, name);
    return toggle;
}

void buildSettingsPanel(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::panel(root, resources, "SettingsPanel", {900, 1100}, kPanelColour);
    home::label(*panel, "Title", {0, 440}, 90, {800, 120}, "Settings").bold = true;
    const auto mapRef = map.ref<LevelMap>();

    auto& music = settingSlider(*panel, "Music", 250);
    music.onValueChanged.add(&map, "musicOn", [mapRef, &music](float) {
        if (auto* screen = mapRef.get()) {
            screen->musicOn(music);
        }
    });
    auto& sound = settingSlider(*panel, "Sound", 110);
    sound.onValueChanged.add(&map, "soundOn", [mapRef, &sound](float) {
        if (auto* screen = mapRef.get()) {
            screen->soundOn(sound);
        }
    });
    auto& hints = settingSlider(*panel, "Hints", -30);
    hints.onValueChanged.add(&map, "hintOn", [mapRef, &hints](float) {
        if (auto* screen = mapRef.get()) {
            screen->hintOn(hints);
        }
    });
    map.musicSlider = music.ref<engine::Slider>();
    map.soundSlider = sound.ref<engine::Slider>();
    map.hintSlider = hints.ref<engine::Slider>();

    home::label(*panel, "ControlsLabel", {0, -180}, 56, {800, 80}, "Controls");
    auto group = std::make_shared<engine::ToggleGroup>();
    auto& touch = controlToggle(*panel, "Touch", -320, -300);
    auto& drag = controlToggle(*panel, "Drag", 80, -300);
    touch.group = group;
    drag.group = group;
    group->members = {touch.ref<engine::Toggle>(), drag.ref<engine::Toggle>()};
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

    auto& close = home::button(*panel, "Close", {-220, -450}, {400, 120}, "Close", kQuietButton);
    close.onClick.add(&map, "closeSettings", [panelRef = panel] {
        if (auto* object = panelRef.get()) {
            object->setActive(false);
        }
    });
}

void buildHelpPanel(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::panel(root, resources, "HelpPanel", {960, 1400}, kPanelColour);
    home::label(*panel, "Title", {0, 590}, 90, {800, 120}, "How to play").bold = true;
    const std::array<const char*, 9> lines{
        "Swap any two gears to make a group",    "of three or more that match.",
        "Levels 1-10 match by colour,",          "11-20 by number, 21-30 by both.",
        "Reach the score, or clear the special", "gears the level asks for,",
        "before the moves or the time run out.", "A failed level costs a life;",
        "lives come back every 15 minutes."};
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
    map.objectivesPanel = panel.ref<ObjectivesPanel>();

    auto& play = home::button(*object, "Play", {-200, -300}, {340, 130}, "Play", kMainButton);
    onPress(play, map, "openGameLevel", [](LevelMap& screen) { screen.openGameLevel(); });
    auto& close = home::button(*object, "Close", {200, -300}, {340, 130}, "Back", kQuietButton);
    onPress(close, map, "closeObjectivesPanel", [](LevelMap& screen) { screen.closeObjectivesPanel(); });
}

void buildPopup(engine::SceneObject& root, engine::Resources& resources, LevelMap& map) {
    auto panel = home::panel(root, resources, "PopupPanel", {800, 500}, kPanelColour);
    map.popupPanel = panel;
    map.popupText = home::label(*panel, "PopupText", {0, 80}, 70, {760, 100}, "").ref<engine::Label>();
    auto& ok = home::button(*panel, "Ok", {0, -140}, {300, 120}, "OK", kMainButton);
    ok.onClick.add(&map, "closePopup", [panelRef = panel] {
        if (auto* object = panelRef.get()) {
            object->setActive(false);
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
}

}  // namespace

void registerHomeTemplates(engine::Resources& resources) {
    if (!resources.hasSprite("Home/Map")) {
        registerHomeArt(resources);
    }
    // The map's stars are the result screen's.
    if (!resources.hasSprite("Result/Star")) {
        registerResultArt(resources);
    }
    resources.addTemplate("LevelMapScreen", [](engine::SceneObject& root) { buildScreen(root); });
}

}  // namespace app
