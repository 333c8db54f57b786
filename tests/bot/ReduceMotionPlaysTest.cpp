// Reduce motion changes how the game looks, never what it does: the bot's plays come out the same with it on
// as with it off, frame for frame, and the choice is really stored for the play.
#include <gtest/gtest.h>

#include <string>

#include "bot/AutoplayRun.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "levels/PlayerChoices.h"
#include "support/TestEngine.h"

namespace {

struct Play {
    int level;
    std::uint64_t seed;
    const char* player;
};

class ReduceMotionPlays : public ::testing::TestWithParam<Play> {};

TEST_P(ReduceMotionPlays, AreTheSameWithItOnAndOff) {
    std::string lines[2];
    for (int on = 0; on < 2; ++on) {
        testing_support::TempDir folder;
        app::PlaySettings settings;
        settings.level = GetParam().level;
        settings.seed = GetParam().seed;
        settings.player = GetParam().player;
        settings.assetsDir = GEARWORK_ASSETS_DIR;
        settings.dataDir = folder.path();
        settings.reduceMotion = on == 1;
        std::string error;
        auto result = app::playLevel(settings, error);
        ASSERT_TRUE(result) << error;
        lines[on] = result->toJson().dump();
        engine::Log log;
        engine::PreferenceStore store(folder.path() / "preferences.sqlite3", log);
        EXPECT_EQ(store.getInt(player_choices::kReduceMotion, -1), on);
    }
    EXPECT_EQ(lines[0], lines[1]);
}

INSTANTIATE_TEST_SUITE_P(Levels, ReduceMotionPlays,
                         ::testing::Values(Play{1, 1, "casual"}, Play{9, 2, "expert"}, Play{19, 3, "casual"},
                                           Play{30, 4, "expert"}));

}  // namespace
