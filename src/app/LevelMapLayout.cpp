#include "app/LevelMapLayout.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/GearCards.h"
#include "app/HomeWidgets.h"
#include "app/LevelProgressMarks.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/ScrollView.h"
#include "levels/LevelMap.h"
#include "levels/MoveLevelHead.h"

namespace app {

namespace {

constexpr float kViewHeight = 1700;
// The view sits half the top bar's height of 220 below the panel's centre, so it reaches from y =
// 850 - 110 = 740 down to -960. A change to the bar's height has to be carried over here.
constexpr float kViewY = -110;
constexpr float kButtonSize = 150;
// How far below the middle of the view the scrolled-to level stands, leaving room for the head above it.
constexpr float kButtonBelowCentre = 300;
constexpr int kWaypointsPerPath = 5;
// Steps along a path, not dots: addPath leaves out both ends, where the buttons stand, so six dots
// appear at t = 1/7 to 6/7.
constexpr int kDotsPerPath = 7;

const engine::Color kUnlocked = engine::Color::fromBytes(232, 150, 52);
const engine::Color kCurrentFrame = engine::Color::fromBytes(255, 240, 170);
const engine::Color kBarColour = engine::Color::fromBytes(24, 30, 44);

// The curve from one level's button to the next, bowing out to alternate sides so the path winds.
engine::Vec2 pathPoint(int fromLevel, float t) {
    const engine::Vec2 a = levelButtonPosition(fromLevel);
    const engine::Vec2 b = levelButtonPosition(fromLevel + 1);
    const engine::Vec2 middle = (a + b) * 0.5f;
    const engine::Vec2 along = b - a;
    const float length = std::hypot(along.x, along.y);
    const float side = fromLevel % 2 == 0 ? 1.0f : -1.0f;
    // The direction turned by a quarter circle and scaled to 90 pixels. Two buttons on the same
    // spot have no direction, so the bow is then zero instead of a division by zero.
    const engine::Vec2 bow =
        length > 0 ? engine::Vec2{-along.y / length, along.x / length} * (90.0f * side) : engine::Vec2{};
    const engine::Vec2 control = middle + bow;
    const float s = 1 - t;
    // A quadratic Bezier curve: it passes through a at t = 0 and b at t = 1 but only leans towards
    // control, so halfway along it is 45 pixels off the straight line, not 90.
    return a * (s * s) + control * (2 * s * t) + b * (t * t);
}

void addPath(engine::SceneObject& content, engine::Resources& resources) {
    auto dots = home::child(content, "PathDots", {});
    for (int level = 1; level < kMapLevels; ++level) {
        for (int i = 1; i < kDotsPerPath; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kDotsPerPath);
            auto dot = home::child(*dots, "Dot", pathPoint(level, t));
            home::image(*dot, resources, "Home/PathDot", {34, 34});
        }
    }
}

void addTransitions(engine::SceneObject& content, MoveLevelHead& walker) {
    auto transitions = home::child(content, "Transitions", {});
    const engine::Vec2 aboveButton{0, LevelMap::kHeadHeight};
    for (int level = 1; level < kMapLevels; ++level) {
        auto path =
            home::child(*transitions, "Path " + std::to_string(level) + "-" + std::to_string(level + 1), {});
        for (int i = 0; i < kWaypointsPerPath; ++i) {
            // Dividing by one less than the count makes the first waypoint t = 0 and the last t =
            // 1, so each path begins and ends exactly above a button; with five waypoints the step
            // is 0.25.
            const float t = static_cast<float>(i) / static_cast<float>(kWaypointsPerPath - 1);
            home::child(*path, "Waypoint " + std::to_string(i), pathPoint(level, t) + aboveButton);
        }
        // Pushed in level order: index level - 1 holds the path from level to level + 1, 29
        // entries for 30 levels.
        walker.transitions.push_back(path);
    }
}

// A light frame around the level to play next (shown by LevelProgressMarks).
void addCurrentFrame(engine::SceneObject& button) {
    auto frame = home::child(button, "CurrentRing", {});
    // The bars' centre lines lie 75 + 16 = 91 pixels out, which leaves a gap of 10 to the button's
    // edge. Each bar is 2 * 91 + 12 = 194 long, so it reaches the outer edge of its neighbours and
    // closes the corners.
    constexpr float kOut = kButtonSize * 0.5f + 16;
    constexpr float kBar = 12;
    const std::array<std::pair<engine::Vec2, engine::Vec2>, 4> bars{{{{0, kOut}, {kOut * 2 + kBar, kBar}},
                                                                     {{0, -kOut}, {kOut * 2 + kBar, kBar}},
                                                                     {{-kOut, 0}, {kBar, kOut * 2 + kBar}},
                                                                     {{kOut, 0}, {kBar, kOut * 2 + kBar}}}};
    for (const auto& [at, size] : bars) {
        auto bar = home::child(*frame, "Bar", at);
        auto& image = bar->addComponent<engine::Image>();
        image.size = size;
        image.color = kCurrentFrame;
    }
    frame->setActive(false);
}

// The stars a completed level earned, under its button (shown by LevelProgressMarks).
void addStars(engine::SceneObject& button, engine::Resources& resources) {
    auto stars = home::child(button, "Stars", {0, -kButtonSize * 0.5f - 30});
    for (int i = 0; i < 3; ++i) {
        auto star =
            home::child(*stars, "Star" + std::to_string(i + 1), {52.0f * static_cast<float>(i - 1), 0});
        home::image(*star, resources, "Result/Star", {50, 50});
    }
    stars->setActive(false);
}

// A padlock on the corner of a level not open yet (shown by LevelProgressMarks), so that a grey button does
// not read as merely pale.
void addLock(engine::SceneObject& button, engine::Resources& resources) {
    auto lock = home::child(button, "Lock", {kButtonSize * 0.36f, kButtonSize * 0.36f});
    home::image(*lock, resources, "Home/Lock", {72, 72});
    lock->setActive(false);
}

void addLevelButtons(engine::SceneObject& content, engine::Resources& resources, LevelMap& map,
                     LevelProgressMarks& marks) {
    auto levels = home::child(content, "Levels", {});
    map.levelsParent = levels;
    const auto mapRef = map.ref<LevelMap>();
    for (int level = 1; level <= kMapLevels; ++level) {
        auto& button = home::button(*levels, "Level " + std::to_string(level), levelButtonPosition(level),
                                    {kButtonSize, kButtonSize}, std::to_string(level), kUnlocked);
        button.interactable = false;
        addCurrentFrame(button.object());
        addStars(button.object(), resources);
        addLock(button.object(), resources);
        marks.levels.push_back(button.object().ref());
        button.onClick.add(&map, "openLevel " + std::to_string(level), [mapRef, level] {
            if (auto* screen = mapRef.get()) {
                gear_cards::openLevelThroughCard(*screen, level);
            }
        });
    }
    // The head marker starts on the first level; the map places it where the player stands.
    auto head =
        home::child(content, "LevelMapHead", levelButtonPosition(1) + engine::Vec2{0, LevelMap::kHeadHeight});
    home::image(*head, resources, "Home/Head", {120, 120});
    // Its own canvas order keeps the head above the buttons of the levels after the one it stands on; the
    // panels that open over the map stand higher still.
    head->addComponent<engine::Canvas>().sortingOrder = home::kMapHeadOrder;
    map.levelMapHead = head;
}

void addTopBar(engine::SceneObject& panel, engine::Resources& resources, LevelMap& map,
               MoveLevelHead& walker) {
    // Drawn after the map, and blocking, so that buttons scrolled under the bar cannot be pressed through it.
    auto bar = home::child(panel, "TopBar", {0, home::kCanvasHeight * 0.5f - 110});
    home::image(*bar, resources, "", {home::kCanvasWidth, 220}, true).color = kBarColour;
    walker.lives = home::label(*bar, "Lives", {0, 22}, 60, {500, 80}, "Lives: ").ref<engine::Label>();
    walker.nextLife = home::label(*bar, "NextLife", {0, -50}, 40, {560, 56}).ref<engine::Label>();
    const auto mapRef = map.ref<LevelMap>();
    auto& back =
        home::button(*bar, "Home", {-390, 0}, {240, 120}, "Home", engine::Color::fromBytes(70, 90, 130));
    back.onClick.add(&map, "home", [mapRef] {
        if (auto* screen = mapRef.get()) {
            screen->levelMap->setActive(false);
            screen->mainPanel->setActive(true);
        }
    });
}

}  // namespace

// With the content at y = scrollPositionFor(n - 1), the scroll terms cancel and level n stands at
// y = -300 in the view. The sine swings x between -300 and 300: level 1 is at 0, level 2 at 300 *
// sin(1.1), about 267.
engine::Vec2 levelButtonPosition(int levelNumber) {
    const float x = 300.0f * std::sin(static_cast<float>(levelNumber - 1) * 1.1f);
    return {x, -LevelMap::scrollPositionFor(levelNumber - 1) - kButtonBelowCentre};
}

void buildLevelMapPanel(engine::SceneObject& parent, engine::Resources& resources, LevelMap& map) {
    auto panel = home::child(parent, "LevelMap", {});
    auto& walker = panel->addComponent<MoveLevelHead>();
    auto& marks = panel->addComponent<LevelProgressMarks>();
    map.levelMap = panel;
    map.moveLevelHead = walker.ref<MoveLevelHead>();

    auto viewObject = home::child(*panel, "LevelMapScroll", {0, kViewY});
    auto& view = viewObject->addComponent<engine::ScrollView>();
    view.size = {home::kCanvasWidth, kViewHeight};
    auto content = home::child(*viewObject, "MapContent", {0, LevelMap::scrollPositionFor(0)});
    view.content = content;
    map.levelMapScrollRect = view.ref<engine::ScrollView>();

    // The map image spans every scroll stop, with half a view to spare at both ends.
    const float top = -LevelMap::scrollPositionFor(kMapLevels - 1) + kViewHeight * 0.5f + 200;
    const float bottom = -LevelMap::scrollPositionFor(0) - kViewHeight * 0.5f - 200;
    auto picture = home::child(*content, "MapImage", {0, (top + bottom) * 0.5f});
    home::image(*picture, resources, "Home/Map", {home::kCanvasWidth, top - bottom});

    addPath(*content, resources);
    addTransitions(*content, walker);
    addLevelButtons(*content, resources, map, marks);
    // Has to follow addLevelButtons, which creates the head and stores it in the map.
    walker.head = map.levelMapHead;
    addTopBar(*panel, resources, map, walker);
    // Hidden last, with every part in place, so that showing the panel runs LevelProgressMarks
    // over a filled list.
    panel->setActive(false);
}

}  // namespace app
