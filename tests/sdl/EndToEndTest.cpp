#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/HomeScene.h"
#include "app/TileDemoScenes.h"
#include "assist/TimeCounter.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Label.h"
#include "engine/Scenes.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlEventInjection.h"
#include "gameplay/Objective.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelMap.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerPrefsManager.h"
#include "sdl/SdlTestSupport.h"
#include "support/PlayerSwap.h"
#include "ui/BoardNote.h"
#include "ui/CompletedCelebration.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GuidedLevel.h"
#include "ui/PauseUI.h"
#include "ui/UIHandler.h"

using sdl_tests::WindowTest;
using testing_support::PlayerSwap;
namespace events = engine::platform_events;

namespace {

// The game in a real window on the private display, played with real mouse events from the main panel to a
// swap in level 1 and through the pause screen. Each step leaves a screenshot under the build folder.
class EndToEnd : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        app::registerHomeScene(engine());
        app::registerTileDemoScenes(engine());
        engine().scenes().loadNow(app::kHomeSceneIndex);
        keepScreenshotsIn("end-to-end");
        engine().run(3);
    }

    // A mouse click on whatever stands at this scene point: press, a frame, release, a frame.
    void click(engine::Vec3 scene) {
        const engine::Vec2 at = windowPoint(scene);
        events::mouseMove(at);
        events::mouseDown(at);
        engine().step();
        events::mouseUp(at);
        engine().step();
    }

    // A mouse drag in even steps, one frame each, held still for a moment before letting go.
    void drag(engine::Vec3 from, engine::Vec3 to, int steps = 12) {
        events::mouseMove(windowPoint(from));
        events::mouseDown(windowPoint(from));
        engine().step();
        for (int i = 1; i <= steps; ++i) {
            const float share = static_cast<float>(i) / static_cast<float>(steps);
            events::mouseMove(windowPoint(from + (to - from) * share));
            engine().step();
        }
        stepFrames(10);
        events::mouseUp(windowPoint(to));
        engine().step();
    }

    // Whether a level's button stands inside the view (10 scene units tall, centred on 0).
    static bool onScreen(const engine::SceneObject& button) { return std::abs(button.position().y) < 4.0f; }

    void clickButton(const engine::SceneObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->getComponent<engine::Button>());
        click(object->position());
    }

    std::string scoreLabel() {
        auto hud = world().findComponent<UIHandler>();
        auto* label = hud ? hud->scoreText.get() : nullptr;
        return label != nullptr ? label->text : std::string();
    }
};

// A first player's level 1 under each control style, with real mouse events: the style chosen in the
// settings, the guide's fingertip and sentence, the other style's gesture refused with its line, the guided
// swap played with the style's own gesture, the win and the completed screen's celebration.
class GuidedEndToEnd : public EndToEnd, public ::testing::WithParamInterface<Control> {
protected:
    engine::Vec3 centre(int row, int column) {
        const engine::Vec2 at = PlayerSwap::cellCentre(row, column);
        return {at.x, at.y, 0};
    }
};

TEST_P(GuidedEndToEnd, PlaysTheGuidedLevelOneToTheCelebration) {
    const Control style = GetParam();
    const char* name = style == Control::TOUCH ? "touch" : "drag";
    auto map = world().findComponent<LevelMap>(true);
    ASSERT_TRUE(map);
    clickButton(map->mainPanel->findChild("Settings").get());
    auto settings = map->object().findDescendant("SettingsPanel");
    ASSERT_TRUE(stepUntil([&] { return settings->activeInHierarchy(); }, 10));
    auto toggle = settings->findDescendant(style == Control::TOUCH ? "TouchToggle" : "DragToggle");
    ASSERT_TRUE(toggle);
    click(toggle->position());
    ASSERT_EQ(PlayerPrefsManager::control(), style);
    clickButton(settings->findDescendant("Close").get());
    clickButton(map->mainPanel->findChild("Play").get());
    ASSERT_TRUE(stepUntil([&] { return map->levelMap->activeInHierarchy(); }, 10));
    stepFrames(10);
    clickButton(&map->levelBtns[0]->object());
    ASSERT_TRUE(
        stepUntil([&] { return static_cast<bool>(world().findComponent<ObjectiveGamePlayMode>()); }, 10));
    stepFrames(60 * 4);
    ASSERT_TRUE(stepUntil([&] { return PlayerSwap::boardReady(world()); }));
    auto mode = world().findComponent<ObjectiveGamePlayMode>();
    auto guide = world().findComponent<GuidedLevel>();
    ASSERT_TRUE(mode && guide);
    ASSERT_TRUE(stepUntil([&] { return guide->showing(); }, 120)) << "level 1 is guided";
    EXPECT_EQ(guide->sentence->text, GuidedLevel::sentenceFor(1, style));
    stepFrames(40);
    screenshot(std::string("guided-") + name + "-1-guide");
    const auto swap = *guide->shownSwap();
    // A level that this one swap wins: the target is what the opening scan left plus one group.
    mode->getObjective()->setScoreToReach(mode->getCurrentScore() + 30);

    // The other style's gesture is refused, with its line.
    auto note = world().findComponent<BoardNote>(true);
    ASSERT_TRUE(note);
    const int movesBefore = mode->getCurrentMoves();
    if (style == Control::TOUCH) {
        drag(centre(swap.rowA, swap.columnA), centre(swap.rowB, swap.columnB));
    } else {
        click(centre(swap.rowA, swap.columnA));
    }
    stepFrames(10);
    EXPECT_EQ(mode->getCurrentMoves(), movesBefore) << "the other style's gesture swaps nothing";
    ASSERT_TRUE(note->panel->activeInHierarchy());
    EXPECT_EQ(note->text->text, BoardNote::lineFor(style));
    screenshot(std::string("guided-") + name + "-2-refused");

    // The style's own gesture on the guided pair stands, and wins.
    if (style == Control::TOUCH) {
        click(centre(swap.rowA, swap.columnA));  // still selected from the press: sad, stays selected
        click(centre(swap.rowB, swap.columnB));
    } else {
        drag(centre(swap.rowA, swap.columnA), centre(swap.rowB, swap.columnB));
    }
    stepFrames(5);
    EXPECT_EQ(mode ? mode->getCurrentMoves() : -100, movesBefore - 1) << "the guided swap stands";
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<GameCompletedUIHandler>()); }))
        << "the level is won; score " << (mode ? mode->getCurrentScore() : -1) << " of "
        << (mode ? mode->getObjective()->getScoreToReach() : -1);
    EXPECT_FALSE(guide) << "the guide went with the level";
    auto completed = world().findComponent<GameCompletedUIHandler>();
    auto celebration = completed->object().getComponent<CompletedCelebration>();
    ASSERT_TRUE(celebration);
    stepFrames(50);
    screenshot(std::string("guided-") + name + "-3-celebration");
    ASSERT_TRUE(stepUntil([&] { return celebration->finished(); }, 300));
    for (const auto& star : celebration->stars) {
        EXPECT_FLOAT_EQ(star->localScale().x, 1.0f);
    }
    EXPECT_EQ(completed->levelScoreText->text, "Score - " + std::to_string(completed->getFinalScore()));
    EXPECT_NE(completed->bonusText->text, "") << "the moves left became points, on a line of their own";
    screenshot(std::string("guided-") + name + "-4-counted");
}

INSTANTIATE_TEST_SUITE_P(BothStyles, GuidedEndToEnd, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

TEST_F(EndToEnd, FromTheMainPanelToASwapInLevelOneAndThroughThePause) {
    auto map = world().findComponent<LevelMap>(true);
    ASSERT_TRUE(map);
    ASSERT_TRUE(map->mainPanel->activeInHierarchy());
    screenshot("1-main-panel");

    // Gears are dragged by default; the settings switch them to two taps.
    clickButton(map->mainPanel->findChild("Settings").get());
    auto settings = map->object().findDescendant("SettingsPanel");
    ASSERT_TRUE(settings);
    ASSERT_TRUE(stepUntil([&] { return settings->activeInHierarchy(); }, 10));
    auto touch = settings->findDescendant("TouchToggle");
    ASSERT_TRUE(touch);
    click(touch->position());
    EXPECT_TRUE(touch->getComponent<engine::Toggle>()->isOn());
    EXPECT_EQ(PlayerPrefsManager::control(), Control::TOUCH);
    screenshot("1-settings");
    clickButton(settings->findDescendant("Close").get());
    ASSERT_TRUE(stepUntil([&] { return !settings->activeInHierarchy(); }, 10));

    clickButton(map->mainPanel->findChild("Play").get());
    ASSERT_TRUE(stepUntil([&] { return map->levelMap->activeInHierarchy(); }, 10));
    EXPECT_FALSE(map->mainPanel->activeInHierarchy());
    stepFrames(10);
    screenshot("2-level-map");

    // The map follows the mouse: dragged down it brings level 10 into view, dragged up level 1 again.
    ASSERT_GE(map->levelBtns.size(), 10u);
    const auto& levelTen = map->levelBtns[9]->object();
    const auto& levelOne = map->levelBtns[0]->object();
    EXPECT_FALSE(onScreen(levelTen));
    for (int drags = 0; drags < 3 && !onScreen(levelTen); ++drags) {
        drag({0, 3.0f, 0}, {0, -3.0f, 0});
    }
    EXPECT_TRUE(onScreen(levelTen)) << "level 10 stands at y " << levelTen.position().y;
    stepFrames(30);
    screenshot("2-level-map-at-level-10");
    for (int drags = 0; drags < 3 && !onScreen(levelOne); ++drags) {
        drag({0, -3.0f, 0}, {0, 3.0f, 0});
    }
    EXPECT_TRUE(onScreen(levelOne)) << "level 1 stands at y " << levelOne.position().y;
    stepFrames(60);
    // The wheel scrolls the map too: away from the player it shows the levels above.
    const float before = levelOne.position().y;
    events::mouseWheel(windowPoint({0, 0, 0}), 2);
    stepFrames(2);
    EXPECT_LT(levelOne.position().y, before - 0.5f) << "the map moved down under the wheel";
    events::mouseWheel(windowPoint({0, 0, 0}), -2);
    stepFrames(2);
    EXPECT_NEAR(levelOne.position().y, before, 0.01f);

    ASSERT_FALSE(map->levelBtns.empty());
    clickButton(&map->levelBtns[0]->object());
    ASSERT_TRUE(
        stepUntil([&] { return static_cast<bool>(world().findComponent<ObjectiveGamePlayMode>()); }, 10))
        << "level 1 starts from its map button";
    // Past the board-type notice and the first scan, which take a few seconds of play.
    stepFrames(60 * 4);
    ASSERT_TRUE(stepUntil([&] { return PlayerSwap::boardReady(world()); }));
    screenshot("3-level-1");

    const std::string scoreBefore = scoreLabel();
    auto swap = PlayerSwap::find(world());
    ASSERT_TRUE(swap) << "level 1 starts with a move";

    // A swap that makes no group slides back and costs nothing; its second gear stays selected under touch
    // control, so the standing swap below starts from it.
    auto undone = PlayerSwap::findUndoneWith(world(), swap->rowA, swap->columnA);
    ASSERT_TRUE(undone);
    auto mode = world().findComponent<ObjectiveGamePlayMode>();
    auto gearOf = [&](int row, int column) { return mode->boardController->GetGear(row, column); };
    const auto first = gearOf(undone->rowA, undone->columnA);
    const auto second = gearOf(undone->rowB, undone->columnB);
    const int movesBefore = mode->getCurrentMoves();
    click({PlayerSwap::cellCentre(undone->rowA, undone->columnA).x,
           PlayerSwap::cellCentre(undone->rowA, undone->columnA).y, 0});
    click({PlayerSwap::cellCentre(undone->rowB, undone->columnB).x,
           PlayerSwap::cellCentre(undone->rowB, undone->columnB).y, 0});
    stepFrames(30);
    EXPECT_EQ(gearOf(undone->rowA, undone->columnA), first) << "both gears back in their cells";
    EXPECT_EQ(gearOf(undone->rowB, undone->columnB), second);
    EXPECT_EQ(mode->getCurrentMoves(), movesBefore) << "an undone swap costs no move";
    EXPECT_EQ(scoreLabel(), scoreBefore);
    EXPECT_EQ(mode->getSelectedGears(), (ObjectiveGamePlayMode::GearList{second}));
    click({PlayerSwap::cellCentre(swap->rowA, swap->columnA).x,
           PlayerSwap::cellCentre(swap->rowA, swap->columnA).y, 0});
    click({PlayerSwap::cellCentre(swap->rowB, swap->columnB).x,
           PlayerSwap::cellCentre(swap->rowB, swap->columnB).y, 0});
    ASSERT_TRUE(stepUntil([&] { return scoreLabel() != scoreBefore; }, 120))
        << "the HUD still reads " << scoreBefore;
    EXPECT_EQ(scoreLabel().rfind("Score:", 0), 0u) << scoreLabel();
    ASSERT_TRUE(stepUntil([&] { return PlayerSwap::boardReady(world()); }));
    screenshot("4-after-the-swap");

    auto hud = world().findComponent<UIHandler>();
    ASSERT_TRUE(hud);
    clickButton(hud->object().findDescendant("PauseBtn").get());
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<PauseUI>()); }, 10));
    stepFrames(5);
    EXPECT_FALSE(TimeCounter::getInstance()->canCount) << "the level's seconds stand still while paused";
    screenshot("5-paused");

    auto pause = world().findComponent<PauseUI>();
    clickButton(pause->object().findDescendant("ResumeBtn").get());
    ASSERT_TRUE(stepUntil([&] { return !world().findComponent<PauseUI>(); }, 10));
    EXPECT_TRUE(TimeCounter::getInstance()->canCount);
    EXPECT_TRUE(world().findComponent<ObjectiveGamePlayMode>()) << "the level goes on after resume";
    stepFrames(10);
    screenshot("6-resumed");

    // Escape pauses the level, and on the pause screen resumes it.
    events::key(engine::Key::Escape);
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<PauseUI>()); }, 10));
    EXPECT_FALSE(TimeCounter::getInstance()->canCount);
    events::key(engine::Key::Escape);
    ASSERT_TRUE(stepUntil([&] { return !world().findComponent<PauseUI>(); }, 10));
    EXPECT_TRUE(world().findComponent<ObjectiveGamePlayMode>()) << "Escape on the pause screen resumes";

    // The pause screen's home button leaves the level for the home screen.
    clickButton(hud->object().findDescendant("PauseBtn").get());
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<PauseUI>()); }, 10));
    clickButton(world().findComponent<PauseUI>()->object().findDescendant("HomeBtn").get());
    ASSERT_TRUE(stepUntil([&] { return !world().findComponent<ObjectiveGamePlayMode>(); }, 10));
    stepFrames(3);
    auto home = world().findComponent<LevelMap>(true);
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->mainPanel->activeInHierarchy());
    screenshot("7-home-again");

    // Escape on the main panel asks whether to quit, and the answer quits.
    events::key(engine::Key::Escape);
    auto question = home->object().findChild("QuitPanel");
    ASSERT_TRUE(question);
    ASSERT_TRUE(stepUntil([&] { return question->activeInHierarchy(); }, 10));
    stepFrames(2);
    screenshot("8-quit-question");
    clickButton(question->findDescendant("Quit").get());
    ASSERT_TRUE(stepUntil([&] { return engine().quitRequested(); }, 10));
}

// The window out of focus and minimised for a few seconds: the seconds clock that runs a timed level gives no
// tick, and the lives' refill counts the time away once, as the clock measured it.
TEST_F(EndToEnd, TimeAwayFromTheWindowRunsNoClockAndCountsOnceForLives) {
    auto lives = LifeCounter::getInstance();
    auto seconds = TimeCounter::getInstance();
    ASSERT_TRUE(lives && seconds);
    lives->setLives(3);
    lives->timerForLife = 0;
    int ticks = 0;
    seconds->subscribe(this, "count", [&ticks] { ++ticks; });
    stepFrames(150);
    EXPECT_GT(ticks, 0) << "the clock runs while the window is in front";

    const int ticksBefore = ticks;
    const double refillBefore = lives->timerForLife;
    const auto left = std::chrono::steady_clock::now();
    events::window(events::Window::FocusLost);
    events::window(events::Window::Minimized);
    stepFrames(180);
    EXPECT_EQ(ticks, ticksBefore) << "no tick while away";
    EXPECT_EQ(lives->timerForLife, refillBefore) << "no refill by frames while away";
    events::window(events::Window::Restored);
    events::window(events::Window::FocusGained);
    engine().step();
    const double away = std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count();

    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_NEAR(lives->timerForLife - refillBefore, away, 0.25 + away * 0.1) << "the time away counts once";
    EXPECT_EQ(lives->lives(), 3);
    seconds->unSubscribe(this, "count");
}

}  // namespace
