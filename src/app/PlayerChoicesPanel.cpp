/*
 * Builds a hidden second page for the settings panel and keeps its four controls in step with
 * player_choices. Changes go one way through the controls' onValueChanged handlers, which call the
 * player_choices setters at once. They come back the other way in onEnable, which reads the stored
 * values each time the page is shown. The component holds refs to the controls only for that
 * reading back; the More and Back buttons just switch the page's object on and off.
 */
#include "app/PlayerChoicesPanel.h"

#include <string>

#include "app/HomeWidgets.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "levels/PlayerChoices.h"

namespace app {

namespace {

const engine::Color kPanelColour = engine::Color::fromBytes(20, 26, 40, 255);
// The same bytes as screens::mainColour(), with kQuietButton matching screens::quietColour(); a
// change of look has to be made in both places.
const engine::Color kControl = engine::Color::fromBytes(232, 150, 52);
const engine::Color kQuietButton = engine::Color::fromBytes(70, 90, 130);

// Each row uses the same x and box width, so with left alignment the texts start on one edge
// whatever their length.
void leftLabel(engine::SceneObject& panel, const std::string& name, float y, const char* text) {
    home::label(panel, name + "Label", {-160, y}, 52, {440, 80}, text).alignment =
        engine::Label::Alignment::Left;
}

// The range runs from 0 to kFullVolume, so the slider's value is the volume itself and the
// handlers need no scaling.
engine::Slider& volumeSlider(engine::SceneObject& panel, const std::string& name, float y, const char* text) {
    leftLabel(panel, name, y, text);
    auto object = home::child(panel, name + "Slider", {200, y});
    auto& slider = object->addComponent<engine::Slider>();
    slider.size = {300, 70};
    slider.minValue = 0;
    slider.maxValue = static_cast<float>(player_choices::kFullVolume);
    slider.color = kControl;
    return slider;
}

engine::Toggle& choiceToggle(engine::SceneObject& panel, const std::string& name, float y, const char* text) {
    leftLabel(panel, name, y, text);
    auto object = home::child(panel, name + "Toggle", {200, y});
    auto& toggle = object->addComponent<engine::Toggle>();
    toggle.size = {90, 90};
    toggle.color = kControl;
    return toggle;
}

}  // namespace

void PlayerChoicesPanel::build(engine::SceneObject& root, engine::Resources& resources,
                               engine::SceneObject& settings) {
    // The page lies exactly over the settings' frame, in its look, so that it reads as the panel turned to
    // its second page rather than a box stuck on top of it.
    auto settingsFrame = settings.findChild("Frame");
    // Null both when the settings have no Frame and when the Frame has no Image. The position
    // needs only the Frame, while the size and sprite need its Image, so the two fall back
    // separately.
    auto* frameImage = settingsFrame ? settingsFrame->getComponent<engine::Image>().get() : nullptr;
    const engine::Vec3 at = settingsFrame ? settingsFrame->localPosition() : engine::Vec3{};
    auto panel = home::child(root, kName, {at.x, at.y});
    panel->addComponent<engine::Canvas>().sortingOrder = home::kPanelOrder;
    // Without a frame image the page gets no named sprite, a size of 900 by 1100, and the plain
    // panel colour set just below.
    auto& face = home::image(*panel, resources, frameImage != nullptr ? "Result/Panel" : "",
                             frameImage != nullptr ? frameImage->size : engine::Vec2{900, 1100}, true);
    if (frameImage == nullptr) {
        face.color = kPanelColour;
    }
    // Hidden before the component is added and the refs are filled, so the first showing, through
    // the More button, finds all four controls in place for onEnable.
    panel->setActive(false);
    auto& page = panel->addComponent<PlayerChoicesPanel>();
    home::label(*panel, "Title", {0, 520}, 72, {840, 120}, "Sound, motion, screen").bold = true;

    auto& music = volumeSlider(*panel, "MusicVolume", 330, "Music volume");
    // The cast drops any fraction rather than rounding, so a value of 2.9 is stored as 2.
    music.onValueChanged.add(&page, "musicVolume",
                             [](float value) { player_choices::setMusicVolume(static_cast<int>(value)); });
    auto& sound = volumeSlider(*panel, "SoundVolume", 190, "Sound volume");
    sound.onValueChanged.add(&page, "soundVolume",
                             [](float value) { player_choices::setSoundVolume(static_cast<int>(value)); });
    auto& motion = choiceToggle(*panel, "ReduceMotion", 50, "Reduce motion");
    motion.onValueChanged.add(&page, "reduceMotion", [](bool on) { player_choices::setReduceMotion(on); });
    auto& full = choiceToggle(*panel, "FullScreen", -90, "Full screen (F11)");
    full.onValueChanged.add(&page, "fullScreen", [](bool on) { player_choices::setFullScreen(on); });
    page.musicVolume = music.ref<engine::Slider>();
    page.soundVolume = sound.ref<engine::Slider>();
    page.reduceMotion = motion.ref<engine::Toggle>();
    page.fullScreen = full.ref<engine::Toggle>();

    auto& back = home::button(*panel, "Back", {0, -520}, {400, 130}, "Back", kQuietButton);
    back.onClick.add(&page, "back", [panelRef = panel] {
        if (auto* object = panelRef.get()) {
            object->setActive(false);
        }
    });

    // This button sits on the settings panel, not on the page, so its handler keeps a ref to the
    // page and checks it before use, in case the page is gone when the button is pressed.
    auto& open = home::button(settings, "More", {220, -480}, {400, 130}, "More", kQuietButton);
    open.onClick.add(&page, "open", [panelRef = panel] {
        if (auto* object = panelRef.get()) {
            object->setActive(true);
        }
    });
}

// Full screen can change by key while the page is hidden, so the controls are read afresh at each
// showing. The silent setters keep this loading from being taken for a player's change, which
// would run the handlers and store the values again.
void PlayerChoicesPanel::onEnable() {
    if (auto* slider = musicVolume.get()) {
        slider->setValueSilently(static_cast<float>(player_choices::musicVolume()));
    }
    if (auto* slider = soundVolume.get()) {
        slider->setValueSilently(static_cast<float>(player_choices::soundVolume()));
    }
    if (auto* toggle = reduceMotion.get()) {
        toggle->setIsOnSilently(player_choices::reduceMotion());
    }
    if (auto* toggle = fullScreen.get()) {
        toggle->setIsOnSilently(player_choices::fullScreen());
    }
}

}  // namespace app
