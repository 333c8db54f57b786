/*
 * Tests what sets the special gears apart from ordinary ones: how they answer a match, what they
 * do after a number of moves, and whether they join a group. Each test loads a three by three
 * picture, whose last line is row 0, and then removes gears or completes moves. The scene's mode
 * records score, new gears, changes and rescans, and the tests compare these records with the
 * board. The records add up over a test, so a test that needs a fresh score sets it to 0 itself.
 */
#include <gtest/gtest.h>

#include "board/FrozenGear.h"
#include "board/GearView.h"
#include "board/SolidGearView.h"
#include "board/TimerGearView.h"
#include "engine/Animator.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

using GearList = std::vector<std::shared_ptr<Gear>>;

// The three bottom gears of a number board form a group; the middle one is special.
constexpr const char* kRowWithSolid =
    "1r 2r 3r\n"
    "5g 6g 7g\n"
    "3b 3yS 3b\n";

// What the game's rules do with a matched group: filter it, then clear what may go.
void removeMatch(BoardScene& scene, GearList group, bool fromMegaGear = false) {
    // Filters the list in place, so the removal below gets just the gears that may go. The group
    // is passed by value, which leaves the caller's own list unchanged.
    scene.controller().selectGearsThatCanBeDestroyed(group, fromMegaGear);
    scene.controller().clearGears(group, false);
}

// The filter is also the hit: it cracks an intact solid gear, scores it and takes it out of the
// group. The next hit finds it cracked and lets it go.
TEST(SolidGear, SurvivesTheFirstMatchCrackedAndGoesAtTheSecond) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(scene.load(kRowWithSolid));
    auto solid = scene.gear(0, 1);
    auto view = solid->getGearView().as<SolidGearView>();
    ASSERT_TRUE(view);
    EXPECT_TRUE(engine.log().contains("SOLID GEAR -------3"));

    removeMatch(scene, {scene.gear(0, 0), solid, scene.gear(0, 2)});
    EXPECT_EQ(scene.picture(), "1r 2r 3r\n5g 6g 7g\n. 3yS .\n");
    EXPECT_EQ(scene.mode().score, 10 + 10 + 10);  // the hit, and the two gears that went
    // The view holds two renderers and shows one at a time, the second being the cracked look.
    EXPECT_FALSE(view->solidViewRenderer->enabled());
    EXPECT_TRUE(view->solidViewRenderer2->enabled());
    // The surviving gear is reported as a new one, while the two removed gears are not.
    EXPECT_EQ(scene.mode().newGears, GearList{solid});

    scene.mode().score = 0;
    // The solid gear is passed alone, since its former neighbours are gone.
    removeMatch(scene, {solid});
    EXPECT_EQ(scene.gear(0, 1), nullptr);
    EXPECT_EQ(scene.mode().score, 10 + 10);  // the second hit and the removal
}

TEST(SolidGear, TheGearHammerTakesAnIntactOneAtOnce) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2rS 3r\n"
                   "5g 6g 7g\n"
                   "3b 3yS 3b\n"));
    // The hammer: the solid gears' first hit by asking, then the removal of what was listed, from a "mega
    // gear".
    scene.gear(2, 1)->canGearBeDestoyed(false);  // one of them was cracked before
    // Asking a solid gear whether it can go counts as a hit, so the score of the preparation is
    // cleared here.
    scene.mode().score = 0;
    auto listed = scene.controller().selectSolidGears();
    // Only the gear that was still intact is listed, not the one cracked beforehand.
    EXPECT_EQ(listed, GearList{scene.gear(0, 1)});
    // The 20 points fit 10 for each of the two solid gears on the board.
    EXPECT_EQ(scene.mode().score, 20);
    removeMatch(scene, listed, true);
    EXPECT_EQ(scene.gear(0, 1), nullptr);
    // The removal adds 20 more, 10 for the second hit and 10 for the gear that goes, as with an
    // ordinary match.
    EXPECT_EQ(scene.mode().score, 40);
}

// The timer shows the moves left, and the third move puts a solid gear with the same number and
// sprite into its cell. The test holds its own pointer to the timer gear, so it can still compare
// it after the cell has a new owner.
TEST(TimerGear, CountsThreeMovesAndTurnsIntoASolidGearOfTheSameLook) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 4oT 7g\n"
                   "3b 8y 3b\n"));
    auto timer = scene.gear(1, 1);
    auto view = timer->getGearView().as<TimerGearView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->timerText->text, "3");
    scene.completeMove();
    EXPECT_EQ(view->timerText->text, "2");
    scene.completeMove();
    EXPECT_EQ(view->timerText->text, "1");
    // Until the last move the cell keeps the same object; only the text changes.
    EXPECT_EQ(scene.gear(1, 1), timer);
    scene.completeMove();

    EXPECT_TRUE(engine.log().contains("destoy gear = 1,1 , gear number is = 4"));
    auto solid = scene.gear(1, 1);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->getGearType(), GearType::SOLID_GEAR);
    EXPECT_EQ(solid->getNumber(), 4);
    EXPECT_EQ(solid->getSprite(), timer->getSprite());
    EXPECT_EQ(scene.mode().beforeChange, GearList{timer});
    EXPECT_EQ(scene.mode().afterChange, GearList{solid});
    EXPECT_EQ(scene.mode().newGears, GearList{solid});
    // The board is scanned once more because the cell now holds a different gear.
    EXPECT_EQ(scene.mode().rescans, 1);
    EXPECT_EQ(scene.mode().score, 0);  // the timer gear itself is not scored

    // The cell changes hands at once, but the views need time. The landing of the new gear and the
    // end of the old view are therefore checked after the board has settled.
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.mode().shifted, GearList{solid});  // the solid gear dropped into the cell
    EXPECT_FALSE(timer->getGearView());
    EXPECT_EQ(scene.picture(), "1r 2r 3r\n5g 4oS 7g\n3b 8y 3b\n");
}

// The gear stays in its cell and starts counting again after each change, unlike the timer gear,
// which is replaced.
TEST(NumberChangeGear, ChangesAfterEveryThirdMoveOnly) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 4oN 7g\n"
                   "3b 8y 3b\n"));
    auto changing = scene.gear(1, 1);
    auto animator = changing->getGearView()->object().getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    for (int move = 1; move <= 9; ++move) {
        scene.completeMove();
        // Integer division gives the changes due so far: 0 after move 2, 1 after moves 3 to 5, and
        // 3 after move 9.
        const std::size_t changes = static_cast<std::size_t>(move / 3);
        EXPECT_EQ(scene.mode().beforeChange.size(), changes) << "after move " << move;
        EXPECT_EQ(scene.mode().afterChange.size(), changes) << "after move " << move;
        EXPECT_EQ(scene.mode().newGears.size(), changes) << "after move " << move;
        EXPECT_EQ(scene.mode().rescans, static_cast<int>(changes)) << "after move " << move;
        EXPECT_EQ(animator->triggers().size(), changes) << "after move " << move;
        // Checked after each move, so the shown number may not lag behind the stored one, whether
        // or not a change was due.
        EXPECT_EQ(changing->getGearView()->gearNumber->text, std::to_string(changing->getNumber()));
    }
    EXPECT_EQ(animator->triggers().front().trigger, "shake");
    EXPECT_EQ(scene.gear(1, 1), changing);  // changed in place
}

TEST(ColorChangeGear, TakesANewSpriteAfterTheThirdMove) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::COLOR_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 4oC 7g\n"
                   "3b 8y 3b\n"));
    auto changing = scene.gear(1, 1);
    bool changedOnce = false;
    // A change may end on sprite 9 again, which would not show as one. Twelve cycles are run, and
    // a single other index among them is enough.
    for (int cycle = 0; cycle < 12; ++cycle) {
        scene.completeMove();
        scene.completeMove();
        scene.completeMove();
        const int index = changing->getSpriteIndex();
        EXPECT_GE(index, 1);
        EXPECT_LE(index, 9);
        // Index, sprite, renderer and match key must change together. With an old key the gear
        // would match by a colour it no longer shows.
        EXPECT_EQ(changing->getSprite()->name, "Gears/" + std::to_string(index));
        EXPECT_EQ(changing->getGearView()->renderer()->sprite, changing->getSprite());
        EXPECT_EQ(changing->hashCode(), std::vector<std::string>{std::to_string(index)});
        changedOnce = changedOnce || index != 9;
    }
    EXPECT_TRUE(changedOnce);
    EXPECT_EQ(scene.mode().afterChange.size(), 12u);
}

// The frozen gear has the number 3 and stands right above the middle of a row of threes, so just
// its kind keeps it out of the group.
TEST(FrozenGear, StaysOutOfAGroupAndOnlyAMegaGearRemovesIt) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 3bF 7g\n"
                   "3b 3y 3b\n"));
    auto frozen = scene.gear(1, 1);
    // A frozen gear is reported to the mode while the board is being loaded.
    EXPECT_EQ(scene.mode().frozenGears, GearList{frozen});
    GearList group;
    scene.gear(0, 0)->traverse(group);
    // The three are the bottom row; with the frozen gear there would be four.
    EXPECT_EQ(group.size(), 3u);
    removeMatch(scene, group);
    EXPECT_EQ(scene.gear(1, 1), frozen);

    GearList hammered{frozen};
    scene.controller().selectGearsThatCanBeDestroyed(hammered, false);
    EXPECT_TRUE(hammered.empty());
    EXPECT_TRUE(scene.mode().newGears.empty());  // only surviving solid gears are reported
    // The call above emptied the list, so it is filled again before the same question is asked for
    // a mega gear.
    hammered = {frozen};
    scene.controller().selectGearsThatCanBeDestroyed(hammered, true);
    EXPECT_EQ(hammered, GearList{frozen});
}

TEST(CountingGears, ARemovedGearNoLongerCountsMoves) {
    // A gear that is shrinking away after it was replaced (frozen over, say) still hears the after-move
    // notice until its view is gone; it must not count it, or it would change a cell that is no longer its
    // own.
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 4oT 7g\n"
                   "3b 8yN 3b\n"));
    auto timer = scene.gear(1, 1);
    auto changing = scene.gear(0, 1);
    // Two moves leave both gears one short of their third, so the next move they count would
    // change them.
    scene.completeMove();
    scene.completeMove();
    for (const auto& victim : {timer, changing}) {
        // The cell is emptied first, then the frozen gear takes it with the old number and sprite,
        // and last the old view starts to go. From here on the old gear is known to this test but
        // no longer to its cell.
        scene.controller().setGear(victim->getRow(), victim->getColumn(), nullptr);
        scene.controller().generateSpecialGear(GearType::FROZEN_GEAR, victim->getNumber(), victim->getRow(),
                                               victim->getColumn(), victim->getSprite());
        victim->getGearView()->destroyGear();
    }
    // This would be the third move for both replaced gears.
    scene.completeMove();
    // A timer gear logs this text when it runs out, so its absence shows that the count stopped at
    // two.
    EXPECT_FALSE(engine.log().contains("destoy gear = "));
    EXPECT_TRUE(scene.mode().beforeChange.empty());
    EXPECT_EQ(scene.gear(1, 1)->getGearType(), GearType::FROZEN_GEAR);
    EXPECT_EQ(scene.gear(0, 1)->getGearType(), GearType::FROZEN_GEAR);
}

// The mega gear has the number 3 and touches the row of threes, yet the group stays at three. It
// has no match keys at all, so there is nothing to file it under.
TEST(MegaGear, MatchesNothingAndIsNotFiled) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 3bM 7g\n"
                   "3b 3y 3b\n"));
    GearList group;
    scene.gear(0, 1)->traverse(group);
    EXPECT_EQ(group.size(), 3u);
    EXPECT_FALSE(scene.gear(1, 1)->hashCode());
    // Unlike a frozen gear, it may be destroyed even when the request does not come from a mega
    // gear.
    EXPECT_TRUE(scene.gear(1, 1)->canGearBeDestoyed(false));
}

}  // namespace
