// The game in a real window played without the mouse: once with the keyboard, once with a virtual gamepad.
// From the main panel through the settings (both pages), the help, the achievements and the tile-swap demo,
// then level 1 through its pause screen to a win and its result screen, and the math quiz. Each screen
// leaves a screenshot under the build folder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "achievements/AchievementUI.h"
#include "ads/AdCard.h"
#include "app/HomeScene.h"
#include "app/PlayerChoicesPanel.h"
#include "app/TileDemoScenes.h"
#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "boardmodel/MoveOutcome.h"
#include "engine/Button.h"
#include "engine/FocusNavigator.h"
#include "engine/Scenes.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "engine/sdl/SdlEventInjection.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelMap.h"
#include "levels/LifeCounter.h"
#include "levels/PlayerChoices.h"
#include "math/MathGameBoard.h"
#include "sdl/SdlTestSupport.h"
#include "support/PlayerSwap.h"
#include "tiledemo/GameManager.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/HelpScreen.h"
#include "ui/PauseUI.h"

using engine::Key;
using sdl_tests::WindowTest;
using testing_support::PlayerSwap;
namespace events = engine::platform_events;

namespace {

enum class Device { Keys, Gamepad };

class NoMouse : public WindowTest, public ::testing::WithParamInterface<Device> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        if (GetParam() == Device::Gamepad) {
            std::string error;
            ASSERT_TRUE(events::plugGamepad(error)) << error;
        }
        app::registerHomeScene(engine());
        app::registerTileDemoScenes(engine());
        engine().scenes().loadNow(app::kHomeSceneIndex);
        keepScreenshotsIn(GetParam() == Device::Keys ? "keys-only" : "gamepad-only");
        stepFrames(3);
    }
    void TearDown() override {
        if (GetParam() == Device::Gamepad) {
            events::unplugGamepad();
        }
        WindowTest::TearDown();
    }

    static events::PadButton buttonFor(Key key) {
        switch (key) {
            case Key::Up:
                return events::PadButton::Up;
            case Key::Down:
                return events::PadButton::Down;
            case Key::Left:
                return events::PadButton::Left;
            case Key::Right:
                return events::PadButton::Right;
            case Key::Enter:
                return events::PadButton::A;
            case Key::Escape:
                return events::PadButton::B;
            case Key::Tab:
                return events::PadButton::RightShoulder;
            case Key::BackTab:
                return events::PadButton::LeftShoulder;
            default:
                return events::PadButton::Start;
        }
    }

    // One key, or the gamepad's button for it, and two frames.
    void press(Key key) {
        if (GetParam() == Device::Keys) {
            events::key(key);
            stepFrames(2);
        } else {
            events::gamepadButton(buttonFor(key), true);
            stepFrames(1);
            events::gamepadButton(buttonFor(key), false);
            stepFrames(1);
        }
    }

    engine::SceneObject* focused() { return engine().focus().focused().get(); }

    // Walks the focus to the object with the arrows, the way a player aims: along the longer way first.
    bool focusOn(const engine::SceneObject& target) {
        for (int step = 0; step < 60 && focused() != &target; ++step) {
            auto* now = focused();
            if (now == nullptr) {
                press(Key::Down);
                continue;
            }
            const engine::Vec2 delta = target.position().xy() - now->position().xy();
            const Key across = delta.x > 0 ? Key::Right : Key::Left;
            const Key along = delta.y > 0 ? Key::Up : Key::Down;
            // A slider takes Left and Right for its value: the way off it is up or down.
            const bool slider = now->getComponent<engine::Slider>() != nullptr;
            const bool sideways = std::abs(delta.x) > std::abs(delta.y) && !slider;
            press(sideways ? across : along);
            if (focused() == now && !slider) {
                press(sideways ? along : across);
            }
            if (focused() == now) {
                press(Key::Tab);
            }
        }
        return focused() == &target;
    }

    void choose(const engine::SceneObject* target) {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(focusOn(*target)) << "the focus never reached " << target->name();
        press(Key::Enter);
    }

    // The screen once what the last key opened has drawn.
    void screenshot(const std::string& name) {
        stepFrames(2);
        WindowTest::screenshot(name);
    }

    LevelMap& map() { return *world().findComponent<LevelMap>(true); }
    engine::SceneObject* panel(const char* name) { return map().object().findChild(name).get(); }
    std::string sceneName() { return engine().scenes().active()->name; }

    // The swap that takes the most gears at once, as the level's rules judge it.
    std::optional<std::pair<int, int>> bestSwap() {
        auto mode = world().findComponent<ObjectiveGamePlayMode>();
        auto* controller = mode ? mode->boardController.get() : nullptr;
        if (controller == nullptr || !controller->getBoard()) {
            return std::nullopt;
        }
        const BoardModel board = readBoardModel(*controller->getBoard());
        MatchRules rules;
        rules.levelType = LevelType::COLOR_MATCH;
        rules.threshold = mode->getThresholdMatchCount();
        std::optional<std::pair<int, int>> best;
        int most = 0;
        for (int first = 0; first < BoardModel::kCells; ++first) {
            for (int second = 0; second < BoardModel::kCells; ++second) {
                const MoveOutcome outcome = move_rules::trySwap(board, first, second, rules);
                if (outcome.stands && outcome.gearsLeaving() > most) {
                    most = outcome.gearsLeaving();
                    best = {first, second};
                }
            }
        }
        return best;
    }

    engine::SceneObject* gearViewAt(int cell) {
        auto mode = world().findComponent<ObjectiveGamePlayMode>();
        auto gear = mode->boardController->GetGear(BoardModel::rowOf(cell), BoardModel::columnOf(cell));
        auto* view = gear ? gear->getGearView().get() : nullptr;
        return view != nullptr ? &view->object() : nullptr;
    }
};

TEST_P(NoMouse, VisitsEveryScreenAndWinsLevelOne) {
    ASSERT_TRUE(map().mainPanel->activeInHierarchy());
    press(Key::Down);
    ASSERT_NE(focused(), nullptr) << "the first key shows the focus";
    screenshot("01-main-panel");

    // Settings, both pages; touch control, which keys do not need but a player may choose.
    choose(map().mainPanel->findChild("Settings").get());
    auto* settings = panel("SettingsPanel");
    ASSERT_TRUE(stepUntil([&] { return settings->activeInHierarchy(); }, 10));
    choose(settings->findDescendant("TouchToggle").get());
    EXPECT_TRUE(settings->findDescendant("TouchToggle")->getComponent<engine::Toggle>()->isOn());
    screenshot("02-settings");
    choose(settings->findChild("More").get());
    auto* choices = panel(app::PlayerChoicesPanel::kName);
    ASSERT_TRUE(stepUntil([&] { return choices->activeInHierarchy(); }, 10));
    ASSERT_TRUE(focusOn(*choices->findChild("SoundVolumeSlider")));
    press(Key::Left);
    press(Key::Left);
    EXPECT_EQ(player_choices::soundVolume(), 80) << "Left turns the focused volume down a tenth";
    choose(choices->findChild("ReduceMotionToggle").get());
    EXPECT_TRUE(player_choices::reduceMotion());
    EXPECT_TRUE(engine().motion().reduced());
    screenshot("03-sound-motion-screen");
    choose(choices->findChild("Back").get());
    ASSERT_TRUE(stepUntil([&] { return !choices->activeInHierarchy(); }, 10));
    choose(settings->findDescendant("Close").get());
    ASSERT_TRUE(stepUntil([&] { return !settings->activeInHierarchy(); }, 10));

    // Help, page by page, and back with Escape (B on the gamepad).
    choose(map().mainPanel->findChild("Help").get());
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<HelpScreen>()); }, 10));
    stepFrames(5);
    auto help = world().findComponent<HelpScreen>();
    choose(help->object().findDescendant("NextBtn").get());
    screenshot("04-help");
    press(Key::Escape);
    ASSERT_TRUE(stepUntil([&] { return !world().findComponent<HelpScreen>(); }, 10));
    stepFrames(3);

    // Achievements: a list, and back.
    choose(map().mainPanel->findChild("Achievements").get());
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<AchievementUI>()); }, 30));
    stepFrames(10);
    // The arrows walk the list's entries, down to the last.
    press(Key::Up);
    for (int entry = 0; entry < 9; ++entry) {
        press(Key::Down);
    }
    stepFrames(10);
    screenshot("05-achievements");
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->name(), "Panel") << "an entry of the list";
    press(Key::Escape);
    ASSERT_TRUE(stepUntil([&] { return !world().findComponent<AchievementUI>(); }, 300));
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<LevelMap>()); }, 300));
    stepFrames(3);

    // The tile-swap demo: its menu, its board with two tiles picked, and back to the gears.
    choose(map().mainPanel->findChild("TileSwap").get());
    ASSERT_TRUE(stepUntil([&] { return sceneName() == GameManager::kMenuScene; }, 300));
    stepFrames(60);
    choose(world().find("MenuCanvas")->findChild("Play").get());
    ASSERT_TRUE(stepUntil([&] { return sceneName() == app::kTileBoardScene; }, 300));
    stepFrames(60);
    press(Key::Down);
    press(Key::Enter);
    press(Key::Right);
    screenshot("06-tile-demo");
    press(Key::Escape);
    ASSERT_TRUE(stepUntil([&] { return sceneName() == GameManager::kMenuScene; }, 300));
    stepFrames(60);
    choose(world().find("MenuCanvas")->findChild("GearGame").get());
    ASSERT_TRUE(stepUntil([&] { return sceneName() == app::kHomeScene; }, 300));
    stepFrames(3);

    // The map, and level 1 from its button.
    choose(map().mainPanel->findChild("Play").get());
    ASSERT_TRUE(stepUntil([&] { return map().levelMap->activeInHierarchy(); }, 10));
    stepFrames(10);
    screenshot("07-level-map");
    choose(&map().levelBtns[0]->object());
    ASSERT_TRUE(
        stepUntil([&] { return static_cast<bool>(world().findComponent<ObjectiveGamePlayMode>()); }, 60));
    ASSERT_TRUE(stepUntil([&] { return PlayerSwap::boardReady(world()); }));

    // The pause screen, by Escape (Start on the gamepad), and on with Resume.
    if (GetParam() == Device::Gamepad) {
        events::gamepadButton(events::PadButton::Start, true);
        stepFrames(1);
        events::gamepadButton(events::PadButton::Start, false);
        stepFrames(1);
    } else {
        press(Key::Escape);
    }
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<PauseUI>()); }, 10));
    screenshot("08-pause");
    choose(world().findComponent<PauseUI>()->object().findDescendant("ResumeBtn").get());
    ASSERT_TRUE(stepUntil([&] { return !world().findComponent<PauseUI>(); }, 10));

    // Level 1 to a win: each move is two gears picked with the focus, whatever the control style.
    bool shotBoard = false;
    const auto won = [&] { return static_cast<bool>(world().findComponent<GameCompletedUIHandler>()); };
    // Quiet for half a second: past the notice, the first scan and every cascade.
    const auto settled = [&] {
        for (int frame = 0; frame < 30; ++frame) {
            if (won() || !PlayerSwap::boardReady(world())) {
                return false;
            }
            engine().step();
        }
        return true;
    };
    for (int move = 0; move < 30 && !won(); ++move) {
        if (!stepUntil([&] { return won() || settled(); }, 60)) {
            continue;
        }
        if (won()) {
            break;
        }
        auto swap = bestSwap();
        ASSERT_TRUE(swap) << "a board without a move";
        choose(gearViewAt(swap->first));
        if (!shotBoard) {
            screenshot("09-level-1-a-gear-picked");
            shotBoard = true;
        }
        choose(gearViewAt(swap->second));
    }
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<GameCompletedUIHandler>()); }))
        << "level 1 was not won";
    stepFrames(30);
    screenshot("10-level-completed");
    // The result screen asks for an advert; its card closes with its button.
    if (stepUntil([&] { return static_cast<bool>(world().findComponent<AdCard>()); }, 300)) {
        stepFrames(10);
        screenshot("11-advert");
        choose(world().findComponent<AdCard>()->object().findDescendant("CloseButton").get());
        ASSERT_TRUE(stepUntil([&] { return !world().findComponent<AdCard>(); }, 60));
    }

    // Home from the result screen; then, without a life, a level opens the daily math quiz.
    choose(world().findComponent<GameCompletedUIHandler>()->object().findDescendant("HomeBtn").get());
    ASSERT_TRUE(
        stepUntil([&] { return sceneName() == app::kHomeScene && map().object().activeInHierarchy(); }));
    stepFrames(5);
    LifeCounter::getInstance()->setLives(0);
    if (!map().levelMap->activeInHierarchy()) {
        choose(map().mainPanel->findChild("Play").get());
    }
    ASSERT_TRUE(stepUntil([&] { return map().levelMap->activeInHierarchy(); }, 30));
    choose(&map().levelBtns[0]->object());
    ASSERT_TRUE(stepUntil([&] { return static_cast<bool>(world().findComponent<MathGameBoard>()); }, 120));
    stepFrames(30);
    press(Key::Down);
    press(Key::Enter);
    screenshot("12-math-quiz");
}

INSTANTIATE_TEST_SUITE_P(KeysAndGamepad, NoMouse, ::testing::Values(Device::Keys, Device::Gamepad),
                         [](const auto& test) { return test.param == Device::Keys ? "Keys" : "Gamepad"; });

}  // namespace
