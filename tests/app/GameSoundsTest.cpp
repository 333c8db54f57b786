/*
 * Plays one swap on level 1 under each on/off pairing of the sound and music settings and checks
 * what was heard. Effects are judged by counting clip names in the audio backend's history, the
 * music by the state of the AudioSource on the UIHandler's object. The settings are written after
 * the home scene has loaded and before the level starts, so the level begins with them in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/HomeScene.h"
#include "app/LevelStart.h"
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Backend.h"
#include "engine/PreferenceStore.h"
#include "engine/Scenes.h"
#include "engine/World.h"
#include "levels/PlayerPrefsManager.h"
#include "support/PlayerSwap.h"
#include "support/TestEngine.h"
#include "ui/UIHandler.h"

using testing_support::PlayerSwap;
using testing_support::TestEngine;

namespace {

int timesPlayed(TestEngine& test, const std::string& clip) {
    const auto& history = test.engine().backend().audio().history();
    return static_cast<int>(std::count_if(history.begin(), history.end(),
                                          [&](const auto& played) { return played.clip == clip; }));
}

// Plays one standing swap of level 1 with two taps, as a player does.
void playOneSwap(TestEngine& test) {
    // A failed ASSERT returns from this helper only; the calling test still goes on to its own
    // checks.
    ASSERT_TRUE(app::startLevel(test.engine(), 1, Control::TOUCH));
    test.stepSeconds(3.5f);
    ASSERT_TRUE(test.stepUntil([&] { return PlayerSwap::boardReady(test.world()); }));
    // Looked up once the board is ready, because the swap's rows and columns decide which cells
    // are tapped.
    auto swap = PlayerSwap::find(test.world());
    ASSERT_TRUE(swap);
    test.tap(PlayerSwap::cellCentre(swap->rowA, swap->columnA));
    test.tap(PlayerSwap::cellCentre(swap->rowB, swap->columnB));
    test.stepSeconds(2);
}

struct SoundCase {
    int sound;
    int music;
};

class GameSounds : public ::testing::TestWithParam<SoundCase> {};

// The board's pick, swap and clear sounds follow "Sound"; the level's music follows "Music".
TEST_P(GameSounds, FollowTheSettings) {
    TestEngine test;
    app::registerHomeScene(test.engine());
    // After the first start, which writes the default settings.
    test.engine().scenes().loadNow(app::kHomeSceneIndex);
    test.engine().prefs().setInt(PlayerPrefsManager::kSound, GetParam().sound);
    test.engine().prefs().setInt(PlayerPrefsManager::kMusic, GetParam().music);
    playOneSwap(test);
    const int expected = GetParam().sound == 1 ? 1 : 0;
    EXPECT_EQ(timesPlayed(test, "Gears/SelectSound") > 0, expected == 1) << "a pick";
    // The swap sound is counted exactly, while picks and clears need only occur or not: one swap
    // already takes two taps.
    EXPECT_EQ(timesPlayed(test, "Gears/SwapSound"), expected) << "one standing swap";
    EXPECT_EQ(timesPlayed(test, "Gears/ClearSound") > 0, expected == 1) << "the gears it cleared";
    auto hud = test.world().findComponent<UIHandler>();
    ASSERT_TRUE(hud);
    auto music = hud->object().getComponent<engine::AudioSource>();
    ASSERT_TRUE(music);
    // With music off, one failing condition is enough, so a disabled source passes whatever clip
    // it holds.
    EXPECT_EQ(music->enabled() && music->clip && music->clip->name == "Hud/Music", GetParam().music == 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, GameSounds,
                         ::testing::Values(SoundCase{1, 1}, SoundCase{0, 1}, SoundCase{1, 0},
                                           SoundCase{0, 0}));

}  // namespace
