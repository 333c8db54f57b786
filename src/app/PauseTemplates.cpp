/*
 * Builds the pause screen and the paged help as two templates, each run with a fresh root object
 * to fill. A builder adds its screen component first, then the widgets, and ties the two together
 * through callbacks and stored references. The help is put together from page builders that each
 * append their page to the screen's list, and the Help button of the pause screen reaches it by
 * template name. Registration also makes sure that the sprites of the result, gear and HUD art are
 * there.
 */
#include "app/PauseTemplates.h"

#include <array>
#include <string>

#include "app/ScreenWidgets.h"
#include "art/GearArt.h"
#include "art/HudArt.h"
#include "art/ResultArt.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Slider.h"
#include "levels/PlayerPrefsManager.h"
#include "ui/HelpScreen.h"
#include "ui/PauseUI.h"

namespace app {

namespace {

// Above the HUD and the result screens; the help opens over the pause screen.
constexpr int kPauseCanvasOrder = 30;
constexpr int kHelpCanvasOrder = 40;

// One settings row: caption on the left, then "Off", the slider and "On". The name prefixes the
// objects and the caption is what the player reads, so "Hint" with "Hints" gives HintLabel,
// HintOff, HintOn and HintSlider. The slider, 1.0 wide around 0.95, runs from 0.45 to 1.45; "Off"
// ends at 0.25 and "On" begins at 1.65.
engine::Slider& settingSlider(engine::SceneObject& root, const char* name, const char* caption, float y) {
    auto& text = screens::label(root, std::string(name) + "Label", {-1.05f, y}, 0.3f, {1.8f, 0.45f}, caption);
    text.alignment = engine::Label::Alignment::Left;
    screens::label(root, std::string(name) + "Off", {0.05f, y}, 0.18f, {0.4f, 0.3f}, "Off");
    screens::label(root, std::string(name) + "On", {1.85f, y}, 0.18f, {0.4f, 0.3f}, "On");
    // The knob, as wide as the slider is high, stops half its width inside the ends: clear of "Off" and "On".
    return screens::onOffSlider(*screens::child(root, std::string(name) + "Slider", {0.95f, y}),
                                {1.0f, 0.36f});
}

void buildPauseUI(engine::SceneObject& root, engine::Resources& resources) {
    root.addComponent<engine::Canvas>().sortingOrder = kPauseCanvasOrder;
    screens::backdrop(root, resources, 0.9f);
    auto& pause = root.addComponent<PauseUI>();

    screens::label(root, "Title", {0, 2.75f}, 0.5f, {4, 0.65f}, "Paused").bold = true;
    // The slider callbacks hold this reference and test it on each change, so a change that comes
    // after the screen is gone does nothing. They drop the new value, as the screen's methods take
    // no argument.
    const auto screen = pause.ref<PauseUI>();
    auto& music = settingSlider(root, "Music", "Music", 1.75f);
    music.onValueChanged.add(&pause, "musicOn", [screen](float) {
        if (auto* target = screen.get()) {
            target->musicOn();
        }
    });
    auto& sound = settingSlider(root, "Sound", "Sound", 1.0f);
    sound.onValueChanged.add(&pause, "soundOn", [screen](float) {
        if (auto* target = screen.get()) {
            target->soundOn();
        }
    });
    auto& hint = settingSlider(root, "Hint", "Hints", 0.25f);
    hint.onValueChanged.add(&pause, "hintOn", [screen](float) {
        if (auto* target = screen.get()) {
            target->hintOn();
        }
    });
    // The screen gets its sliders after the callbacks are attached. Code added in between must not
    // change a slider's value, or a callback could run while these references are still unset.
    pause.musicSlider = music.ref<engine::Slider>();
    pause.soundSlider = sound.ref<engine::Slider>();
    pause.hintSlider = hint.ref<engine::Slider>();

    auto& resume = screens::button(root, resources, "ResumeBtn", {0, -0.75f}, {3.2f, 0.8f}, "Resume",
                                   "Result/IconPlay", screens::mainColour());
    resume.onClick.add(&pause, &PauseUI::resume);
    auto& help = screens::button(root, resources, "HelpBtn", {-0.85f, -1.85f}, {1.55f, 0.72f}, "Help",
                                 "Result/IconHelp", screens::quietColour());
    // Looks the resources up at the click instead of capturing them, and does nothing when the
    // help template is not registered. The pause screen is left open, and the help covers it
    // through its higher canvas order.
    help.onClick.add(&pause, "help", [] {
        auto& templates = engine::Engine::current().resources();
        if (templates.hasTemplate("HelpScreen")) {
            templates.instantiate("HelpScreen");
        }
    });
    auto& home = screens::button(root, resources, "HomeBtn", {0.85f, -1.85f}, {1.55f, 0.72f}, "Home",
                                 "Result/IconHome", screens::quietColour());
    home.onClick.add(&pause, &PauseUI::home);
}

// A gear as the board shows it: its colour, its number, and the overlay of its kind if it has one.
void helpGear(engine::SceneObject& page, engine::Resources& resources, const std::string& name,
              engine::Vec2 position, int colour, int number, const char* overlay = nullptr,
              engine::Vec2 overlayOffset = {}, float overlayScale = 1.0f) {
    constexpr float kSize = 0.55f;
    auto& gear =
        screens::image(page, resources, name, "Gears/" + std::to_string(colour), position, {kSize, kSize});
    // The number and the overlay are children of the gear, so their positions count from its
    // centre and they go wherever it goes.
    auto& label = screens::label(gear.object(), "Number", {}, 0.26f, {kSize, kSize}, std::to_string(number));
    label.bold = true;
    label.color = gearNumberIsDark(colour) ? engine::Color::black() : engine::Color::white();
    if (overlay != nullptr) {
        // The scale is a share of the gear's size: 1.0 covers it, while 0.45 gives a badge of
        // about 0.25 on a gear of 0.55.
        screens::image(gear.object(), resources, "Overlay", overlay, overlayOffset,
                       {kSize * overlayScale, kSize * overlayScale});
    }
}

// Makes the page with its heading but does not list it: each page builder must push the result to
// helpScreens itself, or the help screen never learns of the page.
engine::Ref<engine::SceneObject> helpPage(engine::SceneObject& root, const std::string& name,
                                          const char* heading) {
    auto page = screens::child(root, name, {});
    screens::label(*page, "Heading", {0, 2.35f}, 0.34f, {4.2f, 0.5f}, heading).bold = true;
    return page;
}

// A centred paragraph. The line breaks are set by hand for the 4.2 width, and a text of more lines
// needs a larger height passed in.
void text(engine::SceneObject& page, const char* name, float y, const char* lines, float height = 0.9f) {
    screens::label(page, name, {0, y}, 0.2f, {4.2f, height}, lines);
}

void matchingPage(engine::SceneObject& root, engine::Resources& resources, HelpScreen& help) {
    auto page = helpPage(root, "MatchingPage", "Matching");
    // Three of one colour stand; a swap that makes no group of three goes back.
    for (int i = 0; i < 3; ++i) {
        // The steps give x of -1.1, -0.5 and 0.1 with the numbers 2, 3 and 4, all on colour 3, so
        // the row is a match by colour and not by number.
        helpGear(*page, resources, "Match" + std::to_string(i), {-1.1f + 0.6f * static_cast<float>(i), 1.6f},
                 3, 2 + i);
    }
    screens::image(*page, resources, "Stands", "Help/Tick", {0.9f, 1.6f}, {0.4f, 0.4f});
    // The two gears differ in both colour and number, and stand under the outer gears of the row
    // above, with the arrow in the middle place.
    helpGear(*page, resources, "SwapA", {-1.1f, 0.85f}, 5, 1);
    screens::image(*page, resources, "Swap", "Help/SwapArrow", {-0.5f, 0.85f}, {0.6f, 0.3f});
    helpGear(*page, resources, "SwapB", {0.1f, 0.85f}, 7, 4);
    screens::image(*page, resources, "GoesBack", "Help/Cross", {0.9f, 0.85f}, {0.4f, 0.4f});
    // The gesture of the stored control style, read each time the help opens.
    text(*page, "Rules", -0.4f,
         PlayerPrefsManager::control() == Control::TOUCH ? "Swap any two gears, near or far: tap one,\n"
                                                           "then the other (touch control). The swap\n"
                                                           "stays when it makes a group of three or more\n"
                                                           "matching gears; otherwise they swap back."
                                                         : "Swap any two gears, near or far: drag one\n"
                                                           "onto the other (drag control). The swap\n"
                                                           "stays when it makes a group of three or more\n"
                                                           "matching gears; otherwise they swap back.",
         1.2f);
    // The level ranges and the score are plain text, not read from the game's rules, so a change
    // to those rules has to be repeated here by hand.
    text(*page, "Kinds", -1.55f,
         "Levels 1-10 match by colour, 11-20 by number,\n"
         "21-30 by both. Each gear removed scores 10.");
    help.helpScreens.push_back(page);
}

void specialGearsPage(engine::SceneObject& root, engine::Resources& resources, HelpScreen& help) {
    auto page = helpPage(root, "SpecialGearsPage", "Special gears");
    struct Entry {
        const char* name;
        int colour;
        const char* overlay;
        // True draws the overlay as a small badge at the gear's upper right; false lays it over
        // the whole gear.
        bool badge;
        const char* caption;
    };
    // The size must grow with a new row. If it were larger than the number of rows, the rest would
    // hold null names, which std::string cannot be built from.
    const std::array<Entry, 6> entries{{
        {"Solid", 2, "Gears/Solid", false, "Solid: needs two matches"},
        {"Timer", 4, "Gears/TimerBadge", true, "Timer: turns solid after 3 moves"},
        {"NumberChange", 6, "Gears/NumberChangeBadge", true, "New number every 3rd move"},
        {"ColorChange", 8, "Gears/ColorChangeBadge", true, "New colour every 3rd move"},
        {"Frozen", 1, "Gears/Frozen", false, "Frozen: matches nothing, spreads"},
        {"Mega", 9, "Gears/Mega", false, "Mega: four in a row; tap to clear its number"},
    }};
    // Six rows, 0.68 apart, run from 1.7 down to -1.7. A seventh would sit at -2.38 and run into
    // the buttons, whose top edge is at -2.2, so another row needs a smaller step.
    float y = 1.7f;
    for (const Entry& entry : entries) {
        helpGear(*page, resources, entry.name, {-1.75f, y}, entry.colour, 5, entry.overlay,
                 entry.badge ? engine::Vec2{0.16f, 0.16f} : engine::Vec2{}, entry.badge ? 0.45f : 1.0f);
        auto& caption = screens::label(*page, std::string(entry.name) + "Text", {0.35f, y}, 0.19f,
                                       {3.5f, 0.4f}, entry.caption);
        caption.alignment = engine::Label::Alignment::Left;
        y -= 0.68f;
    }
    help.helpScreens.push_back(page);
}

void boostersPage(engine::SceneObject& root, engine::Resources& resources, HelpScreen& help) {
    auto page = helpPage(root, "BoostersPage", "Boosters");
    // The pictures are the HUD's own button sprites, which is why registration needs the HUD art.
    // Each ends at x -1.05, and its caption box starts at -0.95.
    screens::image(*page, resources, "Hammer", "Hud/HammerButton", {-1.5f, 1.45f}, {0.9f, 0.9f});
    auto& hammer = screens::label(*page, "HammerText", {0.6f, 1.45f}, 0.2f, {3.1f, 0.9f},
                                  "Gear hammer: sweeps every\nsolid and frozen gear away.");
    hammer.alignment = engine::Label::Alignment::Left;
    screens::image(*page, resources, "MegaGear", "Hud/MegaGearButton", {-1.5f, 0.25f}, {0.9f, 0.9f});
    auto& mega = screens::label(*page, "MegaGearText", {0.6f, 0.25f}, 0.2f, {3.1f, 0.9f},
                                "Mega gear: pick a number and\nclear every gear that has it.");
    mega.alignment = engine::Label::Alignment::Left;
    text(*page, "Stock", -1.1f,
         "Boosters cost no move. They come from your\n"
         "stock: win them in the daily math quiz.");
    help.helpScreens.push_back(page);
}

void goalsPage(engine::SceneObject& root, engine::Resources& resources, HelpScreen& help) {
    auto page = helpPage(root, "GoalsPage", "Goals and lives");
    screens::image(*page, resources, "Star", "Result/Star", {-0.6f, 1.55f}, {0.8f, 0.8f});
    screens::image(*page, resources, "Heart", "Result/BrokenHeart", {0.6f, 1.55f}, {0.8f, 0.8f});
    text(*page, "Goals", 0.3f,
         "Reach the target score, or remove the special\n"
         "gears the level asks for, before the moves or\n"
         "the time run out. Moves or seconds left add\n"
         "to your score.",
         1.2f);
    // The waiting time and the limit of five lives are fixed words too, and must be kept in step
    // with the life rules by hand.
    text(*page, "Lives", -1.2f,
         "A failed level costs a life; one comes back\n"
         "every 15 minutes, up to five. Idle for a while?\n"
         "A possible move lights up.",
         1.0f);
    help.helpScreens.push_back(page);
}

void buildHelpScreen(engine::SceneObject& root, engine::Resources& resources) {
    root.addComponent<engine::Canvas>().sortingOrder = kHelpCanvasOrder;
    screens::backdrop(root, resources);
    auto& help = root.addComponent<HelpScreen>();
    screens::label(root, "Title", {0, 3.15f}, 0.44f, {4.4f, 0.6f}, "How to Play").bold = true;

    // The order of these calls is the order of the pages in helpScreens. The pages share one spot
    // on the screen and their builders hide none of them, so showing one at a time is left to
    // HelpScreen.
    matchingPage(root, resources, help);
    specialGearsPage(root, resources, help);
    boostersPage(root, resources, help);
    goalsPage(root, resources, help);

    auto& prev = screens::button(root, resources, "PrevBtn", {-1.45f, -2.55f}, {1.3f, 0.7f}, "Back",
                                 "Result/IconBack", screens::quietColour());
    prev.onClick.add(&help, &HelpScreen::prev);
    // HelpScreen is given the Back and Next buttons, besides being called by them; Close is wired
    // for its click alone.
    help.prevBtn = prev.ref<engine::Button>();
    auto& next = screens::button(root, resources, "NextBtn", {1.45f, -2.55f}, {1.3f, 0.7f}, "Next",
                                 "Result/IconNext", screens::mainColour());
    next.onClick.add(&help, &HelpScreen::next);
    help.nextBtn = next.ref<engine::Button>();
    auto& close = screens::button(root, resources, "CloseBtn", {0, -2.55f}, {1.4f, 0.7f}, "Close",
                                  "Result/IconClose", screens::quietColour());
    close.onClick.add(&help, &HelpScreen::close);
}

}  // namespace

void registerPauseTemplates(engine::Resources& resources) {
    // One sprite stands for its whole set: when it is there, the set counts as registered and is
    // not added again. Renaming one of these three sprites in its art means changing the name here
    // as well.
    if (!resources.hasSprite("Result/Panel")) {
        registerResultArt(resources);
    }
    if (!resources.hasSprite("Gears/1")) {
        registerGearArt(resources);
    }
    if (!resources.hasSprite("Hud/Panel")) {
        registerHudArt(resources);
    }
    // The builder keeps a reference to the resources and uses it when the template is
    // instantiated, long after this call returns, so the resources must stay in place until then.
    resources.addTemplate("PauseUI",
                          [&resources](engine::SceneObject& root) { buildPauseUI(root, resources); });
    resources.addTemplate("HelpScreen",
                          [&resources](engine::SceneObject& root) { buildHelpScreen(root, resources); });
}

}  // namespace app
