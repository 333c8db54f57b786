// The player's picks through touches on gear views: swaps that stand, swaps that are undone, repeated picks
// and mega gears, under both control styles.
#include <gtest/gtest.h>

#include <utility>

#include "EventRecorder.h"
#include "board/GearView.h"
#include "boardmodel/GearType.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/ScorePopup.h"

using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// The parameter sets the level's control style, and pick() carries out the two picks in that
// style, so one test body covers tapping and dragging.
class SwapTest : public ::testing::TestWithParam<Control> {
protected:
    TestEngine engine;
};

TEST_P(SwapTest, ASwapThatCompletesAGroupStandsScoresAndCountsOneMove) {
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), GetParam()));
    ASSERT_TRUE(level.start());
    // Both gears are taken before the swap, because afterwards the cells no longer tell which gear
    // came from where.
    auto far = level.gear(4, 5);
    auto near = level.gear(0, 2);

    level.pick(0, 2, 4, 5);

    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
    EXPECT_EQ(level.mode().getMoveScore(), 0);
    EXPECT_FALSE(level.standsOnBoard(far)) << "the nine that completed the row was removed";
    // The match is in row 0, columns 0 to 2, so nothing falls in column 5 and the swapped gear can
    // be checked in place.
    EXPECT_EQ(level.gear(4, 5), near) << "the other gear took the far cell";
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.mode().getCurrentMoves(), 19) << "what the refill brings is not a move";
    // A lower bound, unlike the exact 30 before settling, as the refill may score too.
    EXPECT_GE(level.mode().getCurrentScore(), 30);
    EXPECT_TRUE(level.mode().canClick);
}

TEST_P(SwapTest, TheRemovedGroupsPointsRiseWhereItStoodAndFade) {
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine(), GetParam()));
    ASSERT_TRUE(level.start());

    level.pick(0, 2, 4, 5);

    auto popups = engine.world().findComponents<ScorePopup>();
    // Exactly one popup for the group, and a guard for the indexing below.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->text->text, "+30");
    // The group covers (0, 0) to (0, 2), so its middle is the centre of column 1.
    const auto middle = LevelFixture::cellCentre(0, 1);
    const auto at = popups[0]->object().position();
    EXPECT_NEAR(at.x, middle.x, 1e-3f);
    // The popup may already have started to rise by the time the pick returns, so its height is
    // held to a range from the middle up to the full rise.
    EXPECT_GE(at.y, middle.y - 1e-3f);
    EXPECT_LE(at.y, middle.y + ScorePopup::kRise);
    EXPECT_LT(at.z, 0) << "in front of the gears";
    engine.stepSeconds(ScorePopup::kSeconds * 0.5f);
    ASSERT_TRUE(popups[0]);
    EXPECT_GT(popups[0]->object().position().y, at.y + 0.1f) << "rising";
    engine.stepSeconds(ScorePopup::kSeconds);
    // The handle turns false once its popup is destroyed. One and a half lifetimes have passed by
    // now.
    EXPECT_FALSE(popups[0]);
    EXPECT_TRUE(engine.world().findComponents<ScorePopup>().empty()) << "gone once faded";
}

TEST_P(SwapTest, AGearSwappedWithAnyGearOfTheBoardStandsIfTheFirstGearsNewCellCompletesAGroup) {
    // Only the first pick's new cell (7, 7) completes a group; the corner gears are as far apart as can be.
    QuietBoard board;
    board.at(7, 5, "8k").at(7, 6, "8k").at(0, 0, "8k");
    LevelFixture level(engine, quietLevel(board, GetParam()));
    ASSERT_TRUE(level.start());

    level.pick(0, 0, 7, 7);

    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    // Three eights at 10 each. They stood in the top row, so no gear falls and the three cells are
    // simply refilled.
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
}

TEST_P(SwapTest, ASwapWithoutAGroupIsUndoneAndCostsNothing) {
    LevelFixture level(engine, quietLevel(QuietBoard(), GetParam()));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    auto first = level.gear(0, 0);
    auto second = level.gear(4, 5);

    level.pick(0, 0, 4, 5);
    // The gears are put back with a movement of their views, so the positions on screen are
    // checked after it has ended.
    ASSERT_TRUE(level.settle());

    EXPECT_EQ(level.gear(0, 0), first);
    EXPECT_EQ(level.gear(4, 5), second);
    // A gear's position holds the row in x and the column in y, whereas its view moves along x
    // with the column.
    EXPECT_EQ(first->getPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(second->getPosition(), (engine::Vec2{4, 5}));
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    EXPECT_EQ(level.mode().getCurrentScore(), 0);
    // The exact list also rules out a score, a move count or a completed match for a swap that was
    // undone.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"sad"})) << "an undone swap raises nothing else";
    EXPECT_TRUE(engine.log().contains(" clearing previous entry "));
    auto firstView = first->getGearView();
    ASSERT_TRUE(firstView);
    const auto home = LevelFixture::cellCentre(0, 0);
    EXPECT_NEAR(firstView->object().position().x, home.x, 1e-3f);
    EXPECT_NEAR(firstView->object().position().y, home.y, 1e-3f);
    // The styles differ here: under touch the second pick is kept as the first half of the next
    // swap, while a finished drag leaves nothing selected.
    if (GetParam() == Control::TOUCH) {
        EXPECT_EQ(level.mode().getSelectedGears(), (ObjectiveGamePlayMode::GearList{second}))
            << "the second pick stays selected for the next one";
    } else {
        EXPECT_TRUE(level.mode().getSelectedGears().empty());
    }
}

// The undone swap is seen: the picked gear heads for the other's cell, then both rest in their own.
TEST_P(SwapTest, AnUndoneSwapIsShownGoingOverAndComingBack) {
    LevelFixture level(engine, quietLevel(QuietBoard(), GetParam()));
    ASSERT_TRUE(level.start());
    auto first = level.gear(0, 0);
    // In the same row as the first gear, so the way over is along x alone and y must not change.
    auto second = level.gear(0, 3);
    const auto secondHome = LevelFixture::cellCentre(0, 3);
    const auto firstHome = LevelFixture::cellCentre(0, 0);

    level.pick(0, 0, 0, 3);
    // A few frames catch the gear between the cells; after settling, both would be home and the
    // trip could not be seen.
    engine.step(4);

    const auto away = second->getGearView()->object().position();
    EXPECT_LT(away.x, secondHome.x - 0.1f) << "on its way to the first gear's cell";
    EXPECT_NEAR(away.y, secondHome.y, 1e-3f);
    if (GetParam() == Control::TOUCH) {
        EXPECT_GT(first->getGearView()->object().position().x, firstHome.x + 0.1f);
    }
    ASSERT_TRUE(level.settle());
    for (const auto& [gear, home] : {std::pair{first, firstHome}, std::pair{second, secondHome}}) {
        const auto at = gear->getGearView()->object().position();
        EXPECT_NEAR(at.x, home.x, 1e-3f);
        EXPECT_NEAR(at.y, home.y, 1e-3f);
        // Back at the depth of a resting gear, so no view stays raised after the trip.
        EXPECT_NEAR(at.z, 0, 1e-3f);
    }
}

TEST_P(SwapTest, PickingTheSelectedGearAgainIsSad) {
    LevelFixture level(engine, quietLevel(QuietBoard(), GetParam()));
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    auto gear = level.gear(2, 2);

    if (GetParam() == Control::TOUCH) {
        level.tap(2, 2);
        level.tap(2, 2);
    } else {
        // A drag that ends on its own cell is the drag style's form of picking the same gear
        // twice.
        level.drag(2, 2, 2, 2);
    }
    ASSERT_TRUE(level.settle());

    EXPECT_EQ(events.lines, (std::vector<std::string>{"sad"}));
    EXPECT_EQ(level.gear(2, 2), gear);
    const auto home = LevelFixture::cellCentre(2, 2);
    EXPECT_NEAR(gear->getGearView()->object().position().x, home.x, 1e-3f);
    if (GetParam() == Control::TOUCH) {
        // The repeated pick does not clear the selection under touch, so the gear can still be
        // swapped with the next one.
        EXPECT_EQ(level.mode().getSelectedGears(), (ObjectiveGamePlayMode::GearList{gear}));
    } else {
        EXPECT_TRUE(level.mode().getSelectedGears().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(BothControls, SwapTest, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

TEST(TouchSwapTest, AfterAnUndoneSwapTheNextPickIsSwappedWithTheGearStillSelected) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine()));
    ASSERT_TRUE(level.start());
    auto nine = level.gear(4, 5);

    // The two taps select (1, 7), then swap it with the nine and undo that. The nine stays
    // selected at (4, 5), so a single further tap is enough for a full swap.
    level.tap(1, 7);
    level.tap(4, 5);  // undone: a 1 at (4, 5) and a 9 at (1, 7) make nothing
    // Makes sure that the first swap really was undone; otherwise the third tap would be a first
    // pick and the test would prove nothing.
    ASSERT_EQ(level.mode().getCurrentMoves(), 20);
    level.tap(0, 2);  // swapped with the nine, which completes the bottom row

    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_FALSE(level.standsOnBoard(nine));
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
}

TEST(TouchSwapTest, PicksWhileTheBoardResolvesAreTurnedAway) {
    TestEngine engine;
    LevelFixture level(engine, quietLevel(QuietBoard::rowWaitingForANine()));
    ASSERT_TRUE(level.start());
    level.tap(0, 2);
    level.tap(4, 5);
    // Taken without settling, while the gears of the match are still falling.
    ASSERT_FALSE(level.mode().canClick);

    // Straight into the mode, as a gear whose view missed the flag would.
    auto gear = level.gear(3, 3);
    level.mode().onGearSelected(level.controller(), gear);

    EXPECT_TRUE(engine.log().contains("can't click"));
    // The refused pick must not be remembered either, or it would pair up with the next accepted
    // one.
    EXPECT_TRUE(level.mode().getSelectedGears().empty());
}

TEST(TouchSwapTest, ASelectedGearThatABoosterRemovedIsNotSwappedBackIntoTheBoard) {
    TestEngine engine;
    QuietBoard board;
    board.at(4, 5, "9o");
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());
    auto nine = level.gear(4, 5);
    // A first pick alone: the nine is now the selected gear and waits for a partner.
    level.tap(4, 5);

    level.mode().useMegaGear(9);  // the mega gear chooser takes every nine, the selected one too
    ASSERT_TRUE(level.settle());
    auto gear = level.gear(2, 2);
    // If the removed nine were still selected, this tap would count as the second pick and swap it
    // into (2, 2).
    level.tap(2, 2);

    EXPECT_EQ(level.mode().getSelectedGears(), (ObjectiveGamePlayMode::GearList{gear}))
        << "the pick starts a new selection";
    EXPECT_FALSE(level.standsOnBoard(nine));
    EXPECT_EQ(level.gear(2, 2), gear);
}

TEST(MegaGearTest, FourIdenticalGearsMakeAMegaGearThatATapFiresWithoutAMove) {
    TestEngine engine;
    QuietBoard board;
    // Columns 0, 1 and 3 are ready, and the swap into column 2 closes a run of four gears equal in
    // both colour and number.
    board.at(0, 0, "9o").at(0, 1, "9o").at(0, 3, "9o").at(4, 5, "9o");
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());

    level.tap(0, 2);
    level.tap(4, 5);
    // Four gears match, one of them becomes the mega gear, and the other three pay 3 x 10.
    EXPECT_EQ(level.mode().getCurrentScore(), 30) << "the gear that fuses scores nothing";
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    ASSERT_TRUE(level.settle());
    // The mega gear stands where the swapped-in nine completed the run, and it keeps the number 9.
    auto mega = level.gear(0, 2);
    ASSERT_TRUE(mega);
    ASSERT_EQ(mega->getGearType(), GearType::MEGA_GEAR);
    EXPECT_EQ(mega->getNumber(), 9);

    // Read after the board has settled, so points from the refill are not taken for the mega
    // gear's.
    const int scoreBefore = level.mode().getCurrentScore();
    level.tap(0, 2);

    EXPECT_FALSE(level.standsOnBoard(mega));
    // The mega gear itself brings 10. Other nines may have arrived with the refill, so the total
    // has no fixed value.
    EXPECT_GE(level.mode().getCurrentScore(), scoreBefore + 10);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19) << "a mega gear costs no move";
    EXPECT_EQ(engine.log().count("processMatch for mega gear"), 2);
    EXPECT_TRUE(level.settle());
}

TEST(MegaGearTest, AGearDraggedOntoAMegaGearSwapsWithItLikeWithAnyGear) {
    TestEngine engine;
    QuietBoard board;
    // Eights wait at (4, 6) and (4, 7). The one dragged from (0, 0) replaces the mega gear at (4,
    // 5) and completes the row.
    board.at(4, 5, "5rM").at(4, 6, "8k").at(4, 7, "8k").at(0, 0, "8k");
    LevelFixture level(engine, quietLevel(board, Control::DRAG));
    ASSERT_TRUE(level.start());
    auto mega = level.gear(4, 5);

    // The styles of input matter here: a tap on the mega gear would fire it, while a drag that
    // ends on it is an ordinary swap.
    level.drag(0, 0, 4, 5);

    // Column 0 loses no gear in this match, so the mega gear can be checked right where the swap
    // put it.
    EXPECT_EQ(level.gear(0, 0), mega);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(level.mode().getCurrentScore(), 30);
    EXPECT_FALSE(engine.log().contains("processMatch for mega gear"));
}

TEST(MegaGearTest, ARunOfThreeIdenticalGearsMakesNoMegaGear) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    LevelFixture level(engine, quietLevel(board));
    ASSERT_TRUE(level.start());

    level.tap(0, 2);
    level.tap(4, 5);
    ASSERT_TRUE(level.settle());

    // Checked over the whole settled board, not just the cell of the swap, so gears that fell or
    // came in later count as well.
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            EXPECT_NE(level.gear(row, column)->getGearType(), GearType::MEGA_GEAR);
        }
    }
}

}  // namespace
