// The first level of each type shows its rule by playing it: a fingertip shows a standing swap of two gears
// that are not neighbours, with the stored style's gesture, under one sentence; it goes with the first move
// and never holds the board.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameServices.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/PlayerPrefsManager.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/GuidedLevel.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

class GuidedLevelTest : public ::testing::TestWithParam<Control> {};

TEST_P(GuidedLevelTest, ShowsAFarSwapInTheStylesGestureThatStandsWhenPlayed) {
    TestEngine engine;
    gameplay_test::GameServices services(engine, 1);
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), GetParam()));
    ASSERT_TRUE(level.start());
    auto guide = engine.world().findComponent<GuidedLevel>(true);
    ASSERT_TRUE(guide);
    engine.step(2);
    ASSERT_TRUE(guide->showing());
    const auto swap = *guide->shownSwap();
    EXPECT_GE(std::abs(swap.rowA - swap.rowB) + std::abs(swap.columnA - swap.columnB), 2) << "not neighbours";
    EXPECT_TRUE(guide->panel->activeInHierarchy());
    EXPECT_EQ(guide->sentence->text, GuidedLevel::sentenceFor(1, GetParam()));
    EXPECT_NE(guide->sentence->text.find(GetParam() == Control::TOUCH ? "Tap one" : "Drag one"),
              std::string::npos);
    EXPECT_TRUE(level.mode().canClick) << "the guide never holds the board";

    // The fingertip goes over both gears in one showing.
    bool overA = false;
    bool overB = false;
    for (int frame = 0; frame < static_cast<int>(GuidedLevel::kGestureSeconds * 60); ++frame) {
        const engine::Vec3 at = guide->fingertip->position();
        const engine::Vec2 a = LevelFixture::cellCentre(swap.rowA, swap.columnA);
        const engine::Vec2 b = LevelFixture::cellCentre(swap.rowB, swap.columnB);
        overA = overA || (std::abs(at.x - a.x) < 0.05f && std::abs(at.y - a.y) < 0.05f);
        overB = overB || (std::abs(at.x - b.x) < 0.05f && std::abs(at.y - b.y) < 0.05f);
        engine.step();
    }
    EXPECT_TRUE(overA);
    EXPECT_TRUE(overB);

    // Played as shown, the swap stands, and the guide goes.
    level.pick(swap.rowA, swap.columnA, swap.rowB, swap.columnB);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_FALSE(guide->showing());
    EXPECT_FALSE(guide->panel->activeInHierarchy());
    EXPECT_FALSE(guide->fingertip->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(BothControls, GuidedLevelTest, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

// Only the first level of each type is guided, and only until it has been won.
TEST(GuidedLevels, TheFirstOfEachTypeUntilItIsWon) {
    struct Case {
        int level;
        int reached;
        bool guided;
    };
    for (const Case& c : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 2, false}, Case{11, 11, true},
                          Case{11, 12, false}, Case{21, 5, true}, Case{21, 22, false}, Case{30, 30, false}}) {
        EXPECT_EQ(GuidedLevel::guides(c.level, c.reached), c.guided) << c.level << " reached " << c.reached;
    }
    EXPECT_NE(GuidedLevel::sentenceFor(11, Control::DRAG).find("number"), std::string::npos);
    EXPECT_NE(GuidedLevel::sentenceFor(21, Control::DRAG).find("colour and number"), std::string::npos);
}

}  // namespace
