/*
 * Loads the home scene into a test engine, taps its widgets as a player would and checks what the
 * level map then shows, stores or launches. The fixture owns the engine and clears the level state
 * kept outside it before and after a test; its helpers look scene parts up at the moment of use. A
 * test that depends on a stored level writes it before the load, since the map takes it from the
 * store as it opens. Derived fixtures repeat such a run for chosen levels, or add the draw order
 * to check what covers what.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GearCards.h"
#include "app/HomeScene.h"
#include "app/LevelMapLayout.h"
#include "assist/TimeCounter.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/ScrollView.h"
#include "engine/Slider.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "engine/sdl/DrawList.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/HomeRequest.h"
#include "levels/LevelManager.h"
#include "levels/LevelMap.h"
#include "levels/LevelSetup.h"
#include "levels/LifeCounter.h"
#include "levels/MoveLevelHead.h"
#include "levels/ObjectivesPanel.h"
#include "levels/PlayerPrefsManager.h"
#include "math/MathGameBoard.h"
#include "support/CurrentLevel.h"
#include "support/TestEngine.h"

using testing_support::resetCurrentLevel;
using testing_support::TestEngine;

namespace {

// The home scene as the game starts it, played through presses on its widgets.
class LevelMapTest : public ::testing::Test {
protected:
    // The level read last and the current level live in a singleton and in statics, so an earlier
    // test in the same process could leave them set. Registering the scene does not load it, which
    // leaves a test free to fill the store first.
    LevelMapTest() {
        resetState();
        app::registerHomeScene(test.engine());
        // A player who has met every special gear: the level buttons open their levels at once.
        for (int kind = 1; kind <= 5; ++kind) {
            // Without these entries a press could open a gear card in place of the level; the card
            // test sets kind 1 back to 0 for that.
            prefs().setInt(app::gear_cards::storeKey(kind), 1);
        }
    }
    // The body runs before the member test is destroyed, so the state is cleared while the engine
    // still exists.
    ~LevelMapTest() override { resetState(); }

    static void resetState() {
        LevelSetup::getInstance().reload();
        resetCurrentLevel();
    }

    engine::PreferenceStore& prefs() { return test.engine().prefs(); }
    void openHome() {
        test.engine().scenes().loadNow(app::kHomeSceneIndex);
        test.step();
    }
    // The home scene as a result screen's way out loads it, asking it to open something.
    void openHome(HomeRequest request) {
        test.engine().scenes().loadNow(app::kHomeSceneIndex, request);
        test.step();
    }
    // A request is the load's own: the next plain load of the home scene shows the main panel.
    void expectTheRequestAnsweredOnce() {
        // Loads the scene again without a request and looks for leftovers of both kinds of
        // request, a walking head and an open quiz.
        openHome();
        EXPECT_TRUE(map().mainPanel->activeSelf());
        EXPECT_FALSE(map().moveLevelHead->isWalking());
        EXPECT_FALSE(test.world().find("MathGameBoard"));
    }
    // Looks the map up on each call because a scene load replaces it; a reference kept across a
    // load would refer to the old one.
    LevelMap& map() {
        auto found = test.world().findComponent<LevelMap>(true);
        EXPECT_TRUE(found);
        return *found;
    }
    // Use this for names that are clear across the whole screen; where panels share a name, such
    // as Play or Close, ask the panel itself.
    engine::SceneObject& screenPart(const std::string& name) {
        auto part = map().object().findDescendant(name);
        EXPECT_TRUE(part) << name;
        return *part;
    }
    // A player's press and release on a widget's centre.
    void press(const engine::SceneObject& widget) { test.tap(widget.position().xy()); }
    void pressButton(const std::string& name) { press(screenPart(name)); }
    // Levels count from 1 and the vector from 0, so level 6 is at index 5. For a level beyond the
    // last button at() throws instead of reading past the end.
    engine::Button& levelButton(int level) {
        return *map().levelBtns.at(static_cast<std::size_t>(level - 1));
    }
    float scroll() { return map().levelMapScrollRect->contentPosition().y; }
    // Comes back empty while no level has been launched, so EXPECT_FALSE(level()) means that a
    // press did not start play.
    engine::Ref<ObjectiveGamePlayMode> level() { return test.world().findComponent<ObjectiveGamePlayMode>(); }
    bool logged(const std::string& text) {
        for (const auto& line : test.log().lines()) {
            if (line.text == text) {
                return true;
            }
        }
        return false;
    }

    TestEngine test;
};

TEST_F(LevelMapTest, AFirstRunShowsTheMainPanelAndOnlyLevelOneIsOpen) {
    openHome();
    EXPECT_TRUE(map().mainPanel->activeSelf());
    EXPECT_FALSE(map().levelMap->activeSelf());

    pressButton("Play");
    ASSERT_EQ(map().levelBtns.size(), 30u);
    EXPECT_TRUE(map().levelMap->activeSelf());
    EXPECT_TRUE(levelButton(1).interactable);
    for (int n = 2; n <= 30; ++n) {
        EXPECT_FALSE(levelButton(n).interactable) << n;
    }
    EXPECT_FLOAT_EQ(scroll(), 8110);
    EXPECT_EQ(map().levelMapHead->parent().get(), &levelButton(1).object());
    EXPECT_EQ(map().levelMapHead->localPosition(), (engine::Vec3{0, 157, 0}));
}

struct ScrollStop {
    int level;
    float y;
};

class ScrollStopTest : public LevelMapTest, public ::testing::WithParamInterface<ScrollStop> {};

TEST_P(ScrollStopTest, TheMapScrollsToTheStoredLevel) {
    prefs().setInt(PlayerPrefsManager::kLevel, GetParam().level);
    openHome();
    pressButton("Play");
    EXPECT_FLOAT_EQ(scroll(), GetParam().y);
    // The function takes a zero-based index, hence level - 1. Checking it beside scroll() ties the
    // positions that other tests set by hand to the one the map opens at.
    EXPECT_FLOAT_EQ(LevelMap::scrollPositionFor(GetParam().level - 1), GetParam().y);
    EXPECT_EQ(map().levelMapHead->parent().get(), &levelButton(GetParam().level).object());
    // Every level up to the stored one is open, none after it.
    EXPECT_TRUE(levelButton(GetParam().level).interactable);
    // Level 30 has the last button, so asking for the one after it would throw in at().
    if (GetParam().level < 30) {
        EXPECT_FALSE(levelButton(GetParam().level + 1).interactable);
    }
}

// Neighbouring stops lie about 242 apart and fall as the level rises: 8110 for level 1, 7868 for
// level 2, 7626 for level 3, down to 1080 after 29 steps.
INSTANTIATE_TEST_SUITE_P(Levels, ScrollStopTest,
                         ::testing::Values(ScrollStop{1, 8110}, ScrollStop{2, 7868}, ScrollStop{3, 7626},
                                           ScrollStop{6, 6899}, ScrollStop{10, 5929}, ScrollStop{20, 3505},
                                           ScrollStop{30, 1080}));

// Follows the request from arrival to play: the map opens with scrolling off, the head walks from
// level 5, the objectives appear when it arrives, and Play starts the level. The map already
// stands at the stop of level 6 while the head is still on its way.
TEST_F(LevelMapTest, TheNextLevelRequestWalksTheHeadToLevelSixAndOpensIt) {
    prefs().setInt(PlayerPrefsManager::kLevel, 6);
    openHome(HomeRequest::level(6));

    EXPECT_FALSE(map().mainPanel->activeSelf());
    EXPECT_TRUE(map().levelMap->activeSelf());
    EXPECT_FLOAT_EQ(scroll(), 6899);
    EXPECT_FALSE(map().levelMapScrollRect->enabled());
    ASSERT_TRUE(map().moveLevelHead->isWalking());
    // The walk starts on the path from level 5.
    const auto path = map().moveLevelHead->transitions.at(4);
    // The path that leads to level n sits at index n - 2, so level 6 is reached over index 4.
    EXPECT_EQ(path->name(), "Path 5-6");
    const engine::Vec3 start = path->children().front()->position();
    const engine::Vec3 end = path->children().back()->position();
    // A frame has already run inside openHome, so the head need not be exactly on the first point.
    // Being nearer to it than to the last one shows which end it set out from.
    EXPECT_LT(engine::Vec3::distance(map().levelMapHead->position(), start),
              engine::Vec3::distance(map().levelMapHead->position(), end));

    // The limit makes a walk that does not end fail here instead of looping forever, and the
    // checks below need the head at its goal.
    ASSERT_TRUE(test.stepUntil([&] { return !map().moveLevelHead->isWalking(); }, 1200));
    EXPECT_LT(engine::Vec3::distance(map().levelMapHead->position(), end), 0.01f);
    // Level 6 is an objective level: it opens on its objectives, and starts from there.
    auto& panel = map().objectivesPanel->object();
    EXPECT_TRUE(panel.activeInHierarchy());
    EXPECT_EQ(map().levelNoToPlay, 6);
    EXPECT_FALSE(level());
    // Looked up on the panel itself, because the main panel has a Play button too and pressButton
    // could find that one.
    press(*panel.findChild("Play"));
    ASSERT_TRUE(level());
    EXPECT_EQ(LevelManager::levelNumber, 6);
    EXPECT_EQ(LevelManager::levelType, LevelType::COLOR_MATCH);
}

struct MapLaunch {
    int level;
    LevelType type;
    bool objective;
};

class MapLaunchTest : public LevelMapTest, public ::testing::WithParamInterface<MapLaunch> {};

TEST_P(MapLaunchTest, ALevelButtonLaunchesWithTheTypeOfItsNumberAndTheStoredControl) {
    prefs().setInt(PlayerPrefsManager::kLevel, 30);
    openHome();
    prefs().setInt(PlayerPrefsManager::kControl, static_cast<int>(Control::DRAG));
    pressButton("Play");
    // The map was scrolled to level 30; bring the chosen level into view as a player would.
    map().levelMapScrollRect->setContentPosition({0, LevelMap::scrollPositionFor(GetParam().level - 1)});
    press(levelButton(GetParam().level).object());
    if (GetParam().objective) {
        ASSERT_TRUE(map().objectivesPanel->object().activeInHierarchy());
        EXPECT_FALSE(level());
        press(*map().objectivesPanel->object().findChild("Play"));
    }

    auto mode = level();
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->object().name(), "IGamePlayMode");
    EXPECT_EQ(LevelManager::levelType, GetParam().type);
    EXPECT_EQ(LevelManager::levelNumber, GetParam().level);
    EXPECT_EQ(mode->getGameControl(), Control::DRAG);
    EXPECT_TRUE(mode->object().findChild("HintResolverCountdown"));
    EXPECT_TRUE(mode->object().findChild("ReshuffleResolverCountdown"));
    // The home screen makes way for the board: nothing of it draws or takes presses, and its music stops.
    EXPECT_FALSE(map().object().getComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(map().levelMap->activeSelf());
    EXPECT_FALSE(map().oldBG->getComponent<engine::Canvas>()->enabled());
    EXPECT_FALSE(map().object().getComponent<engine::AudioSource>()->enabled());
    test.step(5);
}

// The type goes by the number: 1 and 10 match colours, 15 matches numbers, 21 and 25 match both.
// Level 25 shares its type with 21 but still passes through the objectives panel.
INSTANTIATE_TEST_SUITE_P(Levels, MapLaunchTest,
                         ::testing::Values(MapLaunch{1, LevelType::COLOR_MATCH, false},
                                           MapLaunch{10, LevelType::COLOR_MATCH, false},
                                           MapLaunch{15, LevelType::NUMBER_MATCH, false},
                                           MapLaunch{21, LevelType::COLOR_AND_NUMBER_MATCH, false},
                                           MapLaunch{25, LevelType::COLOR_AND_NUMBER_MATCH, true}));

// After the next-level walk the map no longer scrolls while the scene lasts; Back on the objectives panel
// leaves it held, and says so (with no word after a Back on a map that scrolls).
TEST_F(LevelMapTest, BackOnTheObjectivesOfAHeldMapSaysTheMapIsHeld) {
    prefs().setInt(PlayerPrefsManager::kLevel, 6);
    openHome(HomeRequest::level(6));
    ASSERT_TRUE(test.stepUntil([&] { return !map().moveLevelHead->isWalking(); }, 1200));
    auto& panel = map().objectivesPanel->object();
    ASSERT_TRUE(panel.activeInHierarchy());
    press(*panel.findChild("Close"));
    EXPECT_FALSE(map().levelMapScrollRect->enabled()) << "the rule stands";
    ASSERT_TRUE(map().popupPanel->activeSelf());
    EXPECT_EQ(map().popupText->text, "Map held here");
    EXPECT_EQ(map().popupPanel->findChild("PopupDetail")->getComponent<engine::Label>()->text,
              "It scrolls again after Home or Escape.");
    pressButton("Ok");
    EXPECT_FALSE(map().popupPanel->activeSelf());
    // Ok empties the detail line as well, so a later popup without a detail does not show these
    // words.
    EXPECT_EQ(map().popupPanel->findChild("PopupDetail")->getComponent<engine::Label>()->text, "");
}

// The first level with a special gear kind shows that gear's card before it opens, once: the store keeps it.
TEST_F(LevelMapTest, AGearMetForTheFirstTimeIsIntroducedByACardOnce) {
    prefs().setInt(app::gear_cards::storeKey(1), 0);  // the solid gear not met yet
    prefs().setInt(PlayerPrefsManager::kLevel, 3);
    openHome();
    pressButton("Play");
    map().levelMapScrollRect->setContentPosition({0, LevelMap::scrollPositionFor(2)});
    test.step();
    auto& card = screenPart("GearCardPanel");
    press(levelButton(3).object());  // level 3 brings solid gears
    ASSERT_TRUE(card.activeSelf());
    EXPECT_FALSE(level()) << "the card comes before the level";
    EXPECT_EQ(card.findDescendant("Title")->getComponent<engine::Label>()->text, "Solid gear");
    // The key is set while the card is still up: the gear counts as met once shown, not when Play
    // is pressed.
    EXPECT_EQ(prefs().getInt(app::gear_cards::storeKey(1), 0), 1);
    press(*card.findDescendant("Play"));
    EXPECT_FALSE(card.activeSelf());
    ASSERT_TRUE(level());
    EXPECT_EQ(LevelManager::levelNumber, 3);
    EXPECT_FALSE(app::gear_cards::cardFor(3)) << "met once, not shown again";
}

// Showing the objectives of level 4 has already read that level. Close must drop what was read, or
// the press on level 5 could start from level 4's data; the number and the mode at the end tell
// the two apart.
TEST_F(LevelMapTest, AnObjectiveLevelPutBackIsForgottenSoTheNextPickReadsItsOwnLevel) {
    prefs().setInt(PlayerPrefsManager::kLevel, 10);
    openHome();
    pressButton("Play");
    map().levelMapScrollRect->setContentPosition({0, LevelMap::scrollPositionFor(3)});
    press(levelButton(4).object());  // an objective level
    ASSERT_TRUE(map().objectivesPanel->object().activeInHierarchy());
    // In words as well as pictures.
    EXPECT_EQ(map().objectivesPanel->objectiveWords->text.rfind("Break ", 0), 0u)
        << map().objectivesPanel->objectiveWords->text;
    press(*map().objectivesPanel->object().findChild("Close"));
    EXPECT_FALSE(map().objectivesPanel->object().activeInHierarchy());
    EXPECT_FALSE(map().popupPanel->activeSelf()) << "a map that scrolls needs no word";

    press(levelButton(5).object());  // a target level starts at once
    ASSERT_TRUE(level());
    EXPECT_EQ(LevelManager::levelNumber, 5);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::TARGET_MODE);
}

TEST_F(LevelMapTest, WithoutLivesAndAQuizPlayedTodayTheMapSaysNoLivesLeft) {
    openHome();
    LifeCounter::getInstance()->setLives(0);
    // Sets the last quiz to now, after the first run has dated it a day back. This line is what
    // separates the case from the next test, where the same press opens the quiz.
    PlayerPrefsManager::setMathTime();
    pressButton("Play");
    press(levelButton(1).object());
    EXPECT_FALSE(level());
    EXPECT_TRUE(map().popupPanel->activeSelf());
    EXPECT_EQ(map().popupText->text, "No Lives Left!");
    pressButton("Ok");
    EXPECT_FALSE(map().popupPanel->activeSelf());
}

TEST_F(LevelMapTest, WithoutLivesADayAfterTheLastQuizTheMathQuizOpensInstead) {
    openHome();  // the first run dates the last quiz a day back
    LifeCounter::getInstance()->setLives(0);
    pressButton("Play");
    press(levelButton(1).object());
    EXPECT_FALSE(level());
    EXPECT_TRUE(test.world().find("MathGameBoard"));
    EXPECT_FALSE(map().levelMap->activeSelf());
}

TEST_F(LevelMapTest, TheMathRequestOfTheFailedScreenOpensTheQuizOnArrival) {
    openHome(HomeRequest::mathQuiz());
    EXPECT_TRUE(test.world().find("MathGameBoard"));
    auto quiz = test.world().findComponent<MathGameBoard>();
    ASSERT_TRUE(quiz);
    test.stepSeconds(2.5f);
    EXPECT_LT(quiz->getCurrentTimer(), MathGameBoard::kQuizSeconds) << "the quiz counts on the run's clock";
    expectTheRequestAnsweredOnce();
}

TEST_F(LevelMapTest, TheBackKeyForgetsTheReadLevelAndGoesHomeAgain) {
    prefs().setInt(PlayerPrefsManager::kLevel, 10);
    openHome();
    pressButton("Play");
    map().levelMapScrollRect->setContentPosition({0, LevelMap::scrollPositionFor(3)});
    press(levelButton(4).object());  // an objective level: read, and its objectives shown
    ASSERT_TRUE(map().objectivesPanel->object().activeInHierarchy());
    // A Ref turns false once its component is destroyed, so this one shows later that the scene
    // was loaded anew and not just switched back to its main panel.
    auto first = map().ref<LevelMap>();

    test.engine().input().queueKey(engine::Key::Escape);
    // The key is queued input, so both its reading and the reload of the scene have to fall within
    // these two steps.
    test.step(2);
    EXPECT_FALSE(first);
    EXPECT_FALSE(level());
    EXPECT_TRUE(map().mainPanel->activeSelf());
    // The level read for the pick is gone: the next read is the level asked for.
    auto read = LevelSetup::getInstance().getLevelData(5);
    ASSERT_TRUE(read);
    // Reading a level also sets the current number, so a level 4 still held from the pick would
    // show up here.
    EXPECT_EQ(LevelManager::levelNumber, 5);
}

// Every level's own scroll stop lies inside the map's scroll range: the first drag or wheel turn after the
// map opened at a level scrolls from there instead of jumping to an end.
TEST_F(LevelMapTest, EveryLevelsScrollStopLiesInsideTheScrollRange) {
    prefs().setInt(PlayerPrefsManager::kLevel, 30);
    openHome();
    pressButton("Play");
    auto& view = *map().levelMapScrollRect;
    for (int level : {1, 2, 10, 29, 30}) {
        const float stop = LevelMap::scrollPositionFor(level - 1);
        view.setContentPosition({0, stop});
        // Apart from its position over the view the wheel event carries zeros and asks for no
        // movement. If the content moves all the same, its stop lay outside the range and was
        // pulled back.
        test.engine().input().queueWheel({{}, 0, view.object().position().xy()});
        test.step();
        // Fatal, because without a measured range nothing would be clamped and the next check
        // would pass without proving anything.
        ASSERT_TRUE(view.lowestPosition()) << "the wheel measured the range";
        EXPECT_NEAR(view.contentPosition().y, stop, 0.01f) << "level " << level;
    }
}

class OutsideRequestTest : public LevelMapTest, public ::testing::WithParamInterface<int> {};

TEST_P(OutsideRequestTest, ARequestWithoutAPathOpensTheMapAtTheStoredLevel) {
    prefs().setInt(PlayerPrefsManager::kLevel, 30);
    openHome(HomeRequest::level(GetParam()));
    EXPECT_TRUE(map().levelMap->activeSelf());
    EXPECT_FALSE(map().moveLevelHead->isWalking());
    EXPECT_FLOAT_EQ(scroll(), 1080);
    EXPECT_EQ(map().levelMapHead->parent().get(), &levelButton(30).object());
    EXPECT_TRUE(logged("level map: no path to level " + std::to_string(GetParam()) +
                       "; showing the map at the stored level"));
    // Gives a walk or a launch that starts late 120 steps to show itself before the last check.
    test.step(120);
    EXPECT_FALSE(level());
}

// A path leads from one level to the next, so none ends at 0 or 1, while 31 and 500 lie past the
// last level, 30.
INSTANTIATE_TEST_SUITE_P(Requests, OutsideRequestTest, ::testing::Values(0, 1, 31, 500));

TEST_F(LevelMapTest, TheSettingsSlidersStoreTheirValues) {
    openHome();
    pressButton("Settings");
    ASSERT_TRUE(screenPart("SettingsPanel").activeSelf());
    EXPECT_FLOAT_EQ(map().musicSlider->value(), 1);
    EXPECT_FLOAT_EQ(map().soundSlider->value(), 1);
    EXPECT_FLOAT_EQ(map().hintSlider->value(), 1);

    // A slider is pressed at its left end to turn it off, at its right end to turn it on.
    auto slide = [&](engine::Slider& slider, bool on) {
        const auto& object = slider.object();
        // Half the width as it is drawn. A slider 200 wide at a world scale of 0.5 is drawn 100
        // wide, so its ends lie 50 to either side of the centre.
        const float half = slider.size.x * object.worldScale().x * 0.5f;
        test.tap(object.position().xy() + engine::Vec2{on ? half : -half, 0});
    };
    slide(*map().musicSlider, false);
    EXPECT_EQ(PlayerPrefsManager::music(), 0);
    EXPECT_FALSE(map().object().getComponent<engine::AudioSource>()->enabled());
    slide(*map().soundSlider, false);
    EXPECT_EQ(PlayerPrefsManager::sound(), 0);
    slide(*map().hintSlider, false);
    EXPECT_EQ(PlayerPrefsManager::hint(), 0);
    slide(*map().musicSlider, true);
    EXPECT_EQ(PlayerPrefsManager::music(), 1);
    EXPECT_TRUE(map().object().getComponent<engine::AudioSource>()->enabled());

    pressButton("Close");
    pressButton("Settings");
    EXPECT_FLOAT_EQ(map().soundSlider->value(), 0);
    EXPECT_FLOAT_EQ(map().hintSlider->value(), 0);
}

TEST_F(LevelMapTest, TheControlTogglesChooseTheControlStyle) {
    openHome();  // first run: drag
    EXPECT_TRUE(map().dragToggle->isOn());
    EXPECT_FALSE(map().touchToggle->isOn());
    EXPECT_EQ(map().gameControl, Control::DRAG);

    pressButton("Settings");
    press(map().touchToggle->object());
    EXPECT_TRUE(map().touchToggle->isOn());
    EXPECT_FALSE(map().dragToggle->isOn());
    EXPECT_EQ(map().gameControl, Control::TOUCH);
    // The store keeps TOUCH as 0 and DRAG as 1; changing these numbers would turn around what
    // saved settings mean.
    EXPECT_EQ(prefs().getInt(PlayerPrefsManager::kControl), 0);

    press(map().dragToggle->object());
    EXPECT_EQ(map().gameControl, Control::DRAG);
    EXPECT_EQ(prefs().getInt(PlayerPrefsManager::kControl), 1);

    // The event of the toggle that went off changes nothing.
    map().ToggleTouchControl(*map().touchToggle);
    // The touch toggle is off at this point. A handler that did not look at the toggle's state
    // would have switched the control back to TOUCH.
    EXPECT_EQ(map().gameControl, Control::DRAG);
    EXPECT_EQ(prefs().getInt(PlayerPrefsManager::kControl), 1);
}

TEST_F(LevelMapTest, TheHeadShowsTheLives) {
    openHome();
    pressButton("Play");
    LifeCounter::getInstance()->setLives(3);
    test.step();
    EXPECT_EQ(map().moveLevelHead->lives->text, "Lives: 3");
}

class MapProgressTest : public LevelMapTest {
protected:
    // Where the component is drawn among everything on screen; -1 when it is not drawn.
    long drawPosition(const engine::Component* component) {
        // The list is in draw order, so a larger index is drawn later and lies on top. Compare
        // positions with care: -1 sorts below everything drawn.
        const auto items = engine::DrawList::build(test.world());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].component == component) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
};

TEST_F(MapProgressTest, CompletedLevelsShowTheirStarsTheLevelToPlayWearsAFrameAndTheRestALock) {
    prefs().setInt(PlayerPrefsManager::kLevel, 4);
    for (int level = 1; level <= 3; ++level) {
        prefs().setInt("Stars_" + std::to_string(level), level == 2 ? 1 : 3);
    }
    openHome();
    pressButton("Play");
    for (int level = 1; level <= 6; ++level) {
        auto& button = levelButton(level).object();
        // With level 4 stored, 1 to 3 are completed, 4 is the one to play and 5 and 6 are locked,
        // so one marker shows on each button.
        const bool completed = level < 4;
        EXPECT_EQ(button.findChild("Stars")->activeSelf(), completed) << level;
        EXPECT_EQ(button.findChild("CurrentRing")->activeSelf(), level == 4) << level;
        EXPECT_EQ(button.findChild("Lock")->activeSelf(), level > 4) << level;
    }
    // Level 2 earned one star: the other two stay dark.
    auto stars = levelButton(2).object().findChild("Stars")->children();
    ASSERT_EQ(stars.size(), 3u);
    // The first star of level 2 gives the earned colour to compare with. No colour value is
    // written down here, so a new palette does not break the test.
    const auto earned = stars[0]->getComponent<engine::Image>()->color;
    EXPECT_NE(stars[1]->getComponent<engine::Image>()->color, earned);
    EXPECT_EQ(levelButton(3).object().findChild("Stars")->children()[2]->getComponent<engine::Image>()->color,
              earned);
    // A completed level's face has another colour than the level to play.
    test.step();
    EXPECT_NE(levelButton(3).object().getComponent<engine::Image>()->color,
              levelButton(4).object().getComponent<engine::Image>()->color);
}

TEST_F(MapProgressTest, TheTimeToTheNextLifeShowsWhileLivesAreMissing) {
    openHome();
    pressButton("Play");
    test.step();
    EXPECT_EQ(map().moveLevelHead->nextLife->text, "") << "all lives held";
    LifeCounter::getInstance()->setLives(0);
    test.step();
    // The expected text is built from the counter after the same step, so it holds whatever time
    // is left.
    EXPECT_EQ(map().moveLevelHead->nextLife->text,
              "Next life in " + LifeCounter::getInstance()->showLifeTimeInMin());
}

TEST_F(MapProgressTest, TheHeadIsDrawnOverTheNextLevelsButtonAndUnderThePanels) {
    prefs().setInt(PlayerPrefsManager::kLevel, 2);
    openHome();
    pressButton("Play");
    map().openPopup("No Lives Left!");
    test.step();
    const long head = drawPosition(map().levelMapHead->getComponent<engine::Image>().get());
    // Fatal, because a head that is not drawn gives -1, which would still count as lying under the
    // popup in the last check.
    ASSERT_GE(head, 0);
    // The head hangs on button 2; drawn before its neighbour, it could slip behind button 3.
    EXPECT_GT(head, drawPosition(levelButton(3).object().getComponent<engine::Image>().get()));
    EXPECT_LT(head, drawPosition(map().popupPanel->getComponent<engine::Image>().get()));
}

}  // namespace
