// What the board gives back besides the rules: a shake and a sound for a swap that made nothing, a word of
// praise for a chain of cascades. None of it moves a gear or changes a score.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameServices.h"
#include "board/GearView.h"
#include "engine/Animator.h"
#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/CascadePraise.h"
#include "ui/ClearEffects.h"
#include "ui/SwapFeedback.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// A quiet level under touch control on `board`, beside the game's services: what every case here plays on.
struct FeedbackLevel {
    explicit FeedbackLevel(const QuietBoard& board) : level(engine, quietLevel(board, Control::TOUCH)) {}

    TestEngine engine;
    gameplay_test::GameServices services{engine};
    LevelFixture level;
};

// A swap that makes nothing shakes both gears and sounds its own note; a repeated pick, sad as well, does
// not. Only the drawing moves: both gears are back in their cells when the board is quiet.
TEST(UndoneSwapFeedback, ShakesBothGearsOnceAndLeavesTheBoardAsItWas) {
    FeedbackLevel play(QuietBoard::rowWaitingForANine());
    auto& engine = play.engine;
    auto& level = play.level;
    ASSERT_TRUE(level.start());
    auto feedback = engine.world().findComponent<SwapFeedback>(true);
    ASSERT_TRUE(feedback);
    const std::string before = level.picture();
    auto shaking = [](const std::shared_ptr<Gear>& gear) {
        auto animator = gear->getGearView()->object().getComponent<engine::Animator>();
        return animator && animator->currentTrigger() == "shake";
    };

    level.tap(1, 7);
    level.tap(1, 7);  // the same gear again: sad, but no swap to undo
    EXPECT_EQ(feedback->given(), 0);
    level.tap(4, 5);  // undone: a 1 at (4, 5) and a 9 at (1, 7) make nothing
    engine.step();
    EXPECT_EQ(feedback->given(), 1);
    EXPECT_TRUE(shaking(level.gear(1, 7)));
    EXPECT_TRUE(shaking(level.gear(4, 5)));
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.picture(), before);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
}

// Cascades get a word of praise from two on: here the move's nines go, the eights fall into a row of three
// (the first cascade), and the sevens behind them into another (the second).
TEST(CascadePraiseWord, TwoCascadesAfterAMoveAreCheered) {
    QuietBoard board;
    board.at(1, 0, "9o").at(1, 1, "9o").at(6, 5, "9o");
    board.at(2, 1, "8k").at(2, 2, "8k").at(1, 3, "8k");
    board.at(2, 0, "7p").at(3, 1, "7p").at(3, 2, "7p");
    FeedbackLevel play(board);
    auto& engine = play.engine;
    auto& level = play.level;
    ASSERT_TRUE(level.start());
    auto praise = engine.world().findComponent<CascadePraise>(true);
    ASSERT_TRUE(praise);
    EXPECT_EQ(praise->lastCascades(), 0) << "the first scan is no move";

    level.tap(1, 2);
    level.tap(6, 5);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(praise->lastCascades(), 2);
    ASSERT_TRUE(praise->showing());
    EXPECT_EQ(praise->word->text, CascadePraise::wordFor(2));
    engine.stepSeconds(CascadePraise::kShownSeconds + 0.1f);
    EXPECT_FALSE(praise->showing());
}

TEST(CascadePraiseWord, TheWordGrowsWithTheChainAndNeedsTwo) {
    EXPECT_EQ(CascadePraise::wordFor(0), "");
    EXPECT_EQ(CascadePraise::wordFor(1), "");
    EXPECT_NE(CascadePraise::wordFor(2), "");
    EXPECT_NE(CascadePraise::wordFor(3), CascadePraise::wordFor(2));
    EXPECT_EQ(CascadePraise::wordFor(9), CascadePraise::wordFor(4));
}

// A dual match sweeps its two whole rows, and the sweeps fade away; a mega gear rings every gear it takes.
// Neither touches the board.
TEST(ClearEffectsShown, ADualMatchSweepsItsTwoRowsAndTheSweepsGo) {
    QuietBoard board;
    board.at(2, 0, "9o").at(2, 1, "9o").at(2, 2, "8k");
    board.at(5, 0, "8k").at(5, 1, "8k").at(5, 2, "9o");
    FeedbackLevel play(board);
    auto& engine = play.engine;
    auto& level = play.level;
    ASSERT_TRUE(level.start());
    auto effects = engine.world().findComponent<ClearEffects>(true);
    ASSERT_TRUE(effects);
    level.pick(2, 2, 5, 2);
    engine.step();
    EXPECT_EQ(effects->sweepsShown(), 2) << "rows 2 and 5";
    EXPECT_EQ(effects->ringsShown(), 0);
    ASSERT_TRUE(level.settle());
    engine.stepSeconds(ClearEffects::kSeconds);
    EXPECT_FALSE(engine.world().find("Sweep")) << "gone once shown";
}

TEST(ClearEffectsShown, AMegaGearsFiringRingsEveryGearOfItsNumber) {
    QuietBoard board;
    board.at(0, 0, "9o").at(0, 1, "9o").at(0, 3, "9o").at(4, 5, "9o").at(6, 6, "9o").at(7, 1, "9k");
    FeedbackLevel play(board);
    auto& engine = play.engine;
    auto& level = play.level;
    ASSERT_TRUE(level.start());
    level.tap(0, 2);
    level.tap(4, 5);
    ASSERT_TRUE(level.settle());
    auto effects = engine.world().findComponent<ClearEffects>(true);
    ASSERT_TRUE(effects);
    const int before = effects->ringsShown();
    level.tap(0, 2);  // the mega gear of nines
    engine.step();
    EXPECT_GE(effects->ringsShown() - before, 3) << "the mega gear and the nines it reached";
    EXPECT_TRUE(level.settle());
}

}  // namespace
