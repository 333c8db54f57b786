/*
 * Builds the achievements screen and its list rows in code, as templates that the resources keep
 * by name. The screen builder lays out the fixed parts, then hands AchievementUI the holder, the
 * medal sprites and the row spacing; the row builder makes one row and hands its four parts to
 * AchievementComponent. No achievement's own text is set here. Both builders use the same
 * measures, so that rows, spacing and scroll padding agree.
 */
#include "app/AchievementTemplates.h"

#include "achievements/AchievementComponent.h"
#include "achievements/AchievementUI.h"
#include "app/ScreenWidgets.h"
#include "art/AchievementArt.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/ScrollView.h"

namespace app {

namespace {

constexpr float kScreenWidth = 5.625f;  // the main camera's view: 10 units tall at 9:16
constexpr float kScreenHeight = 10.0f;
constexpr float kRowWidth = 5.1f;
constexpr float kRowHeight = 0.66f;
constexpr float kListHeight = 7.6f;
constexpr float kFirstRowY = 3.3f;  // the first row's centre, from the middle of the list

void buildRow(engine::SceneObject& root) {
    // The row takes the key focus, so that the arrows walk (and scroll) the list.
    screens::colourImage(root, "Panel", {}, {kRowWidth, kRowHeight}, engine::Color::fromBytes(52, 62, 82))
        .keyFocusable = true;
    auto& medal = screens::colourImage(root, "Medal", {-kRowWidth / 2 + 0.4f, 0}, {0.56f, 0.56f},
                                       engine::Color::white());
    auto& heading = screens::label(root, "Heading", {0.3f, 0.13f}, 0.24f, {kRowWidth - 1.0f, 0.3f});
    heading.bold = true;
    heading.alignment = engine::Label::Alignment::Left;
    auto& description = screens::label(root, "Description", {0.3f, -0.15f}, 0.17f, {kRowWidth - 1.0f, 0.24f});
    description.alignment = engine::Label::Alignment::Left;
    description.color = engine::Color::fromBytes(200, 208, 222);
    // The note shares the heading's line: its box runs from 0.55 to 2.45 and the heading's from
    // -1.75 to 2.35, so the opposite alignments are what keep the two texts apart.
    auto& note = screens::label(root, "Note", {kRowWidth / 2 - 1.05f, 0.13f}, 0.16f, {1.9f, 0.26f});
    note.alignment = engine::Label::Alignment::Right;
    note.color = engine::Color::fromBytes(255, 196, 96);
    root.addComponent<AchievementComponent>().setParts(
        medal.ref<engine::Image>(), heading.ref<engine::Label>(), description.ref<engine::Label>(),
        note.ref<engine::Label>());
}

void buildScreen(engine::Resources& resources, engine::SceneObject& root) {
    root.addComponent<engine::Canvas>().sortingOrder = 40;
    // The panel takes every touch, so nothing behind the screen reacts while it is open.
    auto& background = screens::colourImage(root, "Background", {}, {kScreenWidth, kScreenHeight},
                                            engine::Color::fromBytes(24, 29, 40));
    background.blocksPointer = true;
    auto& title = screens::label(root, "Title", {0, 4.4f}, 0.45f, {kScreenWidth, 0.6f});
    title.text = "Achievements";
    title.bold = true;

    auto list = root.createChild("List");
    // The list spans -3.6 to 4.0 on the screen, between the title's box, which ends at 4.1, and
    // the close button, whose top is at -3.95.
    list->setLocalPosition({0, 0.2f, 0});
    auto& scroll = list->addComponent<engine::ScrollView>();
    scroll.size = {kScreenWidth, kListHeight};
    auto holder = list->createChild("Holder");
    // The first row's top edge is at 3.3 + 0.33 = 3.63 and the list's at 3.8; the padding below is
    // the 0.17 between them.
    holder->setLocalPosition({0, kFirstRowY, 0});
    // The first row rests where it starts, a little below the top, and the last as far above the bottom.
    scroll.padding = {0, kListHeight / 2 - kFirstRowY - kRowHeight / 2};
    scroll.content = holder;

    auto closeObject = root.createChild("CloseButton");
    closeObject->setLocalPosition({0, -4.3f, 0});
    auto& close = closeObject->addComponent<engine::Button>();
    close.size = {2.2f, 0.7f};
    close.color = engine::Color::fromBytes(214, 94, 0);
    auto& closeText = screens::label(*closeObject, "Text", {}, 0.3f, close.size);
    closeText.text = "Close";
    closeText.bold = true;

    auto& ui = root.addComponent<AchievementUI>();
    ui.achievementsHolder = holder;
    // The achieved medal comes first and the locked one second; AchievementUI gets them by
    // position, without names.
    ui.achievementMedals = {resources.sprite("Achievements/MedalAchieved"),
                            resources.sprite("Achievements/MedalLocked")};
    // Measured from centre to centre: 0.66 + 0.06 = 0.72, which leaves a gap of 0.06 between rows.
    ui.rowSpacing = kRowHeight + 0.06f;
    close.onClick.add(&ui, &AchievementUI::close);
}

}  // namespace

void registerAchievementTemplates(engine::Resources& resources) {
    // One medal stands for the whole set: if it is there, no art is registered, so the two medals
    // have to be registered together.
    if (!resources.hasSprite("Achievements/MedalAchieved")) {
        registerAchievementArt(resources);
    }
    resources.addTemplate("AchievementRow", buildRow);
    // The screen's builder looks up its sprites through the captured reference, so resources must
    // outlive the template.
    resources.addTemplate("AchievementUI",
                          [&resources](engine::SceneObject& root) { buildScreen(resources, root); });
}

}  // namespace app
