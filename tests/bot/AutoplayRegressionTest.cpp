#include <gtest/gtest.h>

#include <string>

#include "bot/AutoplayRun.h"

namespace {

// Plays that once ended broken or stuck: a scan walked from a gear an earlier cascade step had already taken
// off the board, cleared whatever stood in its old cell without telling the move finder, and overfilled the
// column.
struct OnceBrokenPlay {
    int level;
    std::uint64_t seed;
};

class AutoplayRegression : public ::testing::TestWithParam<OnceBrokenPlay> {};

TEST_P(AutoplayRegression, PlaysToAnEndWithTheBoardIntact) {
    app::PlaySettings settings;
    settings.level = GetParam().level;
    settings.seed = GetParam().seed;
    settings.assetsDir = GEARWORK_ASSETS_DIR;
    std::string error;
    auto result = app::playLevel(settings, error);
    ASSERT_TRUE(result) << error;
    EXPECT_TRUE(result->result == "won" || result->result == "lost") << result->result << ": " << result->why;
    EXPECT_TRUE(result->violations.empty());
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRegression,
                         ::testing::Values(OnceBrokenPlay{1, 1}, OnceBrokenPlay{2, 2},
                                           OnceBrokenPlay{10, 3}));

}  // namespace
