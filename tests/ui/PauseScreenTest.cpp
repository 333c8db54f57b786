// The pause screen over a level in play: it holds the level's seconds, its settings act at once, and it
// leads back to the level or home.
#include <gtest/gtest.h>

#include <string>

#include "engine/AudioSource.h"
#include "engine/Slider.h"
#include "support/LevelFixture.h"
#include "ui/HelpScreen.h"
#include "ui/PauseUI.h"
#include "ui/ScreenTestSupport.h"
#include "ui/UIHandler.h"

using screen_test::ScreenTest;
using testing_support::LevelFixture;

namespace {

// Plays a timed level, opens the pause screen through the HUD's button and checks the clock, the
// board, the settings and the ways out. startLevel() has to come before pause(), which needs the
// HUD found there. The clock is held through canCount on the shared TimeCounter, so whichever way
// the screen closes, the flag must be on again. Settings pass from the stored values to the
// sliders when the screen opens, and from the sliders back to the store as they are moved.
class PauseScreen : public ScreenTest {
protected:
    PauseScreen() {
        registerInLevelScreens();
        LevelManager::levelNumber = 4;
    }

    // A timed objective level with its HUD, under way.
    LevelFixture& startLevel(int seconds = 100) {
        LevelFixture::Setup setup;
        setup.seconds = seconds;
        fixture = std::make_unique<LevelFixture>(test, setup);
        EXPECT_TRUE(fixture->start());
        hud = test.world().findComponent<UIHandler>();
        EXPECT_TRUE(hud);
        return *fixture;
    }

    // The player presses the HUD's pause button.
    PauseUI& pause() {
        // Goes through the real button, so the HUD's own path to the pause screen is tested as
        // well.
        tapOn(hud->object(), "PauseBtn");
        auto screen = test.world().findComponent<PauseUI>();
        EXPECT_TRUE(screen);
        return *screen;
    }

    // Presses a slider at its left (off) or right (on) end.
    void slide(PauseUI& screen, std::string_view slider, bool on) {
        auto& object = descendant(screen.object(), slider);
        // 0.45 of the width keeps the tap just inside the slider's end: on one 100 wide it lands
        // 45 from the centre, 5 short of the edge.
        const float halfWidth = object.getComponent<engine::Slider>()->size.x * 0.45f;
        const auto centre = object.position().xy();
        test.tap({centre.x + (on ? halfWidth : -halfWidth), centre.y});
    }

    // The level's music plays from an audio source on the HUD's own object, so its enabled flag
    // tells whether the music is on.
    bool levelMusicOn() { return hud->object().getComponent<engine::AudioSource>()->enabled(); }

    // Destroyed before the inherited engine it was built on, because a derived class's members go
    // before its base.
    std::unique_ptr<LevelFixture> fixture;
    engine::Ref<UIHandler> hud;
};

TEST_F(PauseScreen, HoldsTheLevelsSecondsUntilResumed) {
    auto& level = startLevel();
    auto& screen = pause();
    EXPECT_FALSE(TimeCounter::getInstance()->canCount);
    // Read after the pause has begun, so seconds used up earlier do not count against it.
    const int secondsLeft = level.mode().getCurrentTimer();

    // Sixty seconds fit within the level's hundred, so a clock that was not held would show a
    // lower number and not an ended level.
    test.stepSeconds(60);
    EXPECT_EQ(level.mode().getCurrentTimer(), secondsLeft);

    // Taken before the tap, because resuming destroys the screen and the plain reference must not
    // be used after that.
    auto object = screen.objectRef();
    tapOn(screen.object(), "ResumeBtn");
    EXPECT_FALSE(object);
    EXPECT_TRUE(TimeCounter::getInstance()->canCount);
    test.stepSeconds(0.5f);
    // Only the one tick that the pause held back.
    EXPECT_EQ(level.mode().getCurrentTimer(), secondsLeft - 1);
}

TEST_F(PauseScreen, KeepsThePlayersTouchesOffTheBoard) {
    auto& level = startLevel();
    pause();
    level.tap(0, 0);
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
}

TEST_F(PauseScreen, ShowsTheStoredSettings) {
    // Sound is set differently from hints and music, so a sound slider wired to either of the
    // others' values would be noticed. The values are stored before the screen opens, since that
    // is when it reads them.
    PlayerPrefsManager::setHint(0);
    PlayerPrefsManager::setSound(1);
    PlayerPrefsManager::setMusic(0);
    startLevel();
    auto& screen = pause();
    test.step();
    EXPECT_EQ(screen.hintSlider->value(), 0);
    EXPECT_EQ(screen.soundSlider->value(), 1);
    EXPECT_EQ(screen.musicSlider->value(), 0);
}

// One slider pushed one way. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct SettingCase {
    const char* name;
    const char* slider;
    std::string_view key;
    bool on;
};

class PauseSetting : public PauseScreen, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(PauseSetting, IsStoredAsSoonAsTheSliderMoves) {
    const auto& c = GetParam();
    // Stores the opposite value first, so the check can pass only if the slider writes: "MusicOff"
    // starts at 1 and must end at 0.
    prefs().setInt(c.key, c.on ? 0 : 1);
    startLevel();
    auto& screen = pause();
    slide(screen, c.slider, c.on);
    // The default of -1 matches neither setting, so a missing key fails in both directions.
    EXPECT_EQ(prefs().getInt(c.key, -1), c.on ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PauseSetting,
    ::testing::Values(SettingCase{"MusicOff", "MusicSlider", PlayerPrefsManager::kMusic, false},
                      SettingCase{"MusicOn", "MusicSlider", PlayerPrefsManager::kMusic, true},
                      SettingCase{"SoundOff", "SoundSlider", PlayerPrefsManager::kSound, false},
                      SettingCase{"SoundOn", "SoundSlider", PlayerPrefsManager::kSound, true},
                      SettingCase{"HintsOff", "HintSlider", PlayerPrefsManager::kHint, false},
                      SettingCase{"HintsOn", "HintSlider", PlayerPrefsManager::kHint, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(PauseScreen, MusicSliderSwitchesTheLevelsMusicAtOnce) {
    // Stored before the level starts, so its music is already playing when the slider is first
    // moved.
    PlayerPrefsManager::setMusic(1);
    startLevel();
    auto& screen = pause();
    ASSERT_TRUE(levelMusicOn());
    slide(screen, "MusicSlider", false);
    EXPECT_FALSE(levelMusicOn());
    slide(screen, "MusicSlider", true);
    EXPECT_TRUE(levelMusicOn());
}

TEST_F(PauseScreen, ASettingIsTheSlidersValueTruncated) {
    auto& slider = test.world().createObject("Slider")->addComponent<engine::Slider>();
    // Raises the top of the range to make room for 1.7. With 0.99 giving 0 and 1.7 giving 1,
    // rounding to the nearest whole number would fail both.
    slider.maxValue = 2;
    const std::pair<float, int> cases[] = {{0.0f, 0}, {1.0f, 1}, {0.99f, 0}, {1.7f, 1}};
    for (const auto& [value, setting] : cases) {
        slider.setValueSilently(value);
        EXPECT_EQ(PauseUI::settingOf(slider), setting) << "slider at " << value;
    }
}

TEST_F(PauseScreen, HomeDropsTheLevelWithoutAResult) {
    // A known number of lives and a cached level are put in place first, so that the checks below
    // can tell that leaving costs no life and drops the cache.
    lives().setLives(3);
    const auto cached = cacheLevel(4);
    auto& level = startLevel();
    auto& screen = pause();
    tapOn(screen.object(), "HomeBtn");

    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_FALSE(level.modeAlive());
    EXPECT_FALSE(test.world().findComponent<PauseUI>());
    // The counter is shared by the whole program, so a hold left behind here would stop the clock
    // of the next level.
    EXPECT_TRUE(TimeCounter::getInstance()->canCount);
    EXPECT_TRUE(forgotten(cached, 4));
    EXPECT_EQ(lives().lives(), 3);
    // Neither a score nor stars may be stored, or an abandoned level would count as played.
    EXPECT_FALSE(prefs().hasKey(PlayerPrefsManager::highScoreKey(LevelMode::OBJECTIVE_MODE, 4)));
    EXPECT_FALSE(prefs().hasKey(PlayerPrefsManager::levelStarsKey(4)));
    EXPECT_EQ(homeRequest(), -2);
}

TEST_F(PauseScreen, OpensTheHelpOverItself) {
    startLevel();
    auto& screen = pause();
    tapOn(screen.object(), "HelpBtn");
    auto help = test.world().findComponent<HelpScreen>();
    ASSERT_TRUE(help);
    // Closing the help must take away only the top screen; the pause beneath it ends by its own
    // buttons.
    tapOn(help->object(), "CloseBtn");
    EXPECT_FALSE(help);
    // The pause screen is still up and still holds the clock.
    EXPECT_TRUE(screen.objectRef());
    EXPECT_FALSE(TimeCounter::getInstance()->canCount);
}

}  // namespace
