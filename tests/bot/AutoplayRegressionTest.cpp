#include <gtest/gtest.h>

#include <string>

#include "bot/AutoplayRun.h"

namespace {

// Plays that once ended broken or stuck: a scan walked from a gear an earlier cascade step had already taken
// off the board, cleared whatever stood in its old cell without telling the move finder, and overfilled the
// column; and a casual player that, with no neighbour swap left and the hint gone, waited for a reshuffle
// that never came while a swap of gears further apart stood.
struct OnceBrokenPlay {
    int level;
    std::uint64_t seed;
    const char* player = "expert";
};

class AutoplayRegression : public ::testing::TestWithParam<OnceBrokenPlay> {};

TEST_P(AutoplayRegression, PlaysToAnEndWithTheBoardIntact) {
    app::PlaySettings settings;
    settings.level = GetParam().level;
    settings.seed = GetParam().seed;
    settings.player = GetParam().player;
    settings.assetsDir = GEARWORK_ASSETS_DIR;
    std::string error;
    auto result = app::playLevel(settings, error);
    ASSERT_TRUE(result) << error;
    EXPECT_TRUE(result->result == "won" || result->result == "lost") << result->result << ": " << result->why;
    EXPECT_TRUE(result->violations.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRegression,
                         ::testing::Values(OnceBrokenPlay{1, 1}, OnceBrokenPlay{2, 2}, OnceBrokenPlay{10, 3},
                                           OnceBrokenPlay{30, 36, "casual"}));

// Plays whose timer gear ran out beside gears of its number: the rescan for the new solid gear matched it at
// once and moved it down, and the move finder was then told about whatever gear had fallen into the timer
// gear's cell instead of the solid gear, which went missing from the index.
INSTANTIATE_TEST_SUITE_P(TimerGearRunningOutIntoAMatch, AutoplayRegression,
                         ::testing::Values(OnceBrokenPlay{20, 1000}, OnceBrokenPlay{20, 1084}));

}  // namespace
