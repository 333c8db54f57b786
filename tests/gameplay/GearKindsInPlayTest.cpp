// Special gears in play: a mega gear made by a swap and fired by a tap, frozen gears spreading after counted
// moves only, and frozen and mega gears that a scan's walk starts from.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "AssistedPlay.h"
#include "EventRecorder.h"
#include "board/GearView.h"
#include "boardmodel/GearType.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/BoardPicture.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using gameplay_test::AssistedPlay;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::quietLevel;
using testing_support::TestEngine;

namespace {

// An objective level that lasts, counting the ordinary gears it removes.
LevelFixture::Setup levelWith(const QuietBoard& board, Control control = Control::TOUCH) {
    LevelFixture::Setup setup = quietLevel(board, control);
    setup.targets = Objective::GearTargets{{GearType::NORMAL_GEAR, 50}};
    return setup;
}

int countOf(LevelFixture& level, GearType kind) {
    int found = 0;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            auto gear = level.gear(row, column);
            found += gear && gear->getGearType() == kind ? 1 : 0;
        }
    }
    return found;
}

// ---- mega gears ----------------------------------------------------------------------------------------

class MegaGearInPlay : public ::testing::TestWithParam<Control> {
protected:
    TestEngine engine;
};

// Three identical nines in the bottom row wait for a fourth in (0, 2).
QuietBoard fourNinesWaiting() {
    QuietBoard board;
    board.at(0, 0, "9o").at(0, 1, "9o").at(0, 3, "9o").at(4, 5, "9o");
    return board;
}

TEST_P(MegaGearInPlay, FourIdenticalGearsFuseTheFirstOfTheRunIntoAMegaGearOfTheirNumber) {
    AssistedPlay play(engine, levelWith(fourNinesWaiting(), GetParam()));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    EventRecorder events(level.mode());
    auto incoming = level.gear(4, 5);
    const std::shared_ptr<Gear> others[] = {level.gear(0, 0), level.gear(0, 1), level.gear(0, 3)};

    if (GetParam() == Control::TOUCH) {
        level.tap(0, 2);
        level.tap(4, 5);
    } else {
        level.drag(0, 2, 4, 5);
    }

    // The nine that came in is the first of the run: it fuses where it stands, the other three go.
    auto mega = level.gear(0, 2);
    ASSERT_TRUE(mega);
    EXPECT_EQ(mega->getGearType(), GearType::MEGA_GEAR);
    EXPECT_EQ(mega->getNumber(), 9);
    EXPECT_FALSE(level.standsOnBoard(incoming));
    for (const auto& other : others) {
        EXPECT_FALSE(level.standsOnBoard(other));
    }
    EXPECT_EQ(level.mode().getCurrentScore(), 30) << "the fused gear scores nothing";
    EXPECT_EQ(level.mode().getMoveScore(), 0);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(level.objective()->countOfGearType(GearType::NORMAL_GEAR), 46) << "the fused gear counts too";
    const auto removals = events.only({"removed", "added 0,2"});
    ASSERT_GE(removals.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(removals.begin(), removals.begin() + 2),
              (std::vector<std::string>{"removed 0,2", "added 0,2"}))
        << "the fused gear leaves and the mega gear arrives before the match is removed";
    EXPECT_EQ(events.count("happy"), 1) << "three gears removed";

    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gear(0, 2), mega) << "nothing fell under it";
    EXPECT_EQ(play.violations(), "");
}

INSTANTIATE_TEST_SUITE_P(BothControls, MegaGearInPlay, ::testing::Values(Control::TOUCH, Control::DRAG),
                         [](const auto& test) { return test.param == Control::TOUCH ? "Touch" : "Drag"; });

// A mega gear of 7 with sevens of every kind around the board; the numbers 7 to 9 are free in a quiet board.
QuietBoard sevensOfEveryKind() {
    QuietBoard board;
    board.at(3, 3, "7kM").at(0, 0, "7w").at(5, 5, "7oS").at(6, 1, "7wF");
    // A registered frozen gear far from the sevens, to show that firing is no move.
    board.at(7, 7, "8kF");
    return board;
}

TEST(MegaGearFiring, ATapClearsEveryGearOfItsNumberWithoutAMoveOrAFreeze) {
    TestEngine engine;
    AssistedPlay play(engine, levelWith(sevensOfEveryKind()));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    level.mode().addFrozenGear(level.gear(7, 7));
    EventRecorder events(level.mode());
    const auto mega = level.gear(3, 3);
    const auto seven = level.gear(0, 0);
    const auto solid = level.gear(5, 5);
    const auto frozen = level.gear(6, 1);
    auto selected = level.gear(2, 6);
    level.tap(2, 6);

    level.tap(3, 3);

    EXPECT_FALSE(level.standsOnBoard(mega)) << "the fired mega gear goes with its number";
    EXPECT_FALSE(level.standsOnBoard(seven));
    EXPECT_FALSE(level.standsOnBoard(frozen)) << "frozen gears do not resist a mega gear";
    EXPECT_TRUE(level.standsOnBoard(solid)) << "an intact solid gear only cracks";
    EXPECT_EQ(level.mode().getCurrentScore(), 3 * 10 + 10) << "three removals and one hit";
    EXPECT_EQ(events.only({"removed"}),
              (std::vector<std::string>{"removed 0,0", "removed 3,3", "removed 6,1"}))
        << "column by column, in the order the columns first occur from row 0 up";
    EXPECT_EQ(events.count("happy"), 1);
    EXPECT_EQ(level.mode().getCurrentMoves(), 20) << "a mega gear costs no move";
    EXPECT_EQ(engine.log().count("processMatch for mega gear"), 2);
    EXPECT_EQ(level.mode().getSelectedGears(), (ObjectiveGamePlayMode::GearList{selected}))
        << "firing leaves the selection as it was";

    ASSERT_TRUE(level.settle());
    engine.stepSeconds(1);
    EXPECT_FALSE(engine.log().contains("gearToFreeze -- NumberGear")) << "no counted move, no freeze";
    EXPECT_EQ(level.gear(7, 7)->getGearType(), GearType::FROZEN_GEAR);
    EXPECT_EQ(events.count("moves 20"), 0);
    EXPECT_TRUE(level.mode().canClick);
    EXPECT_EQ(play.violations(), "");
}

// ---- frozen gears spreading ----------------------------------------------------------------------------

// Two prepared moves in the top rows, far from the frozen corner: the nines of row 7, then the eights of
// row 6. Nothing in columns 0 to 4 moves.
QuietBoard twoMovesAtTheTop() {
    QuietBoard board;
    board.at(7, 5, "9o").at(7, 6, "9o").at(3, 7, "9o");
    board.at(6, 5, "8k").at(6, 6, "8k").at(2, 7, "8k");
    return board;
}

struct SpreadCase {
    const char* name;
    std::vector<std::pair<int, int>> alsoFrozen;  // frozen gears of the first fill around (0, 1)
    int freezes;                                  // after both moves
};

void PrintTo(const SpreadCase& param, std::ostream* out) {
    *out << param.name;
}

class FrozenSpread : public ::testing::TestWithParam<SpreadCase> {
protected:
    TestEngine engine;
};

// The frozen gear in the corner (0, 0) has one unfrozen neighbour, (0, 1), since (1, 0) is frozen too. The
// first counted move freezes (0, 1) and the corner, with no unfrozen neighbour left, leaves the register.
// The new frozen gear registered itself: it spreads after the second move, unless its own neighbours are
// frozen already.
TEST_P(FrozenSpread, AFrozenGearFreezesOneNeighbourAfterEachCountedMove) {
    QuietBoard board = twoMovesAtTheTop();
    board.at(0, 0, "3rF").at(1, 0, "4bF");
    for (auto [row, column] : GetParam().alsoFrozen) {
        board.at(row, column, "5gF");
    }
    AssistedPlay play(engine, levelWith(board));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    level.mode().addFrozenGear(level.gear(0, 0));  // as a frozen gear that came with a refill
    EventRecorder events(level.mode());
    const auto victim = level.gear(0, 1);
    const int victimNumber = victim->getNumber();
    const int victimSprite = victim->getSpriteIndex();
    const int score = level.mode().getCurrentScore();
    int changes = 0;
    level.mode().beforeGearChanged.add(this, "before", [&](std::shared_ptr<Gear> gear) {
        EXPECT_EQ(gear, victim);
        ++changes;
    });

    level.tap(7, 7);
    level.tap(3, 7);
    ASSERT_TRUE(level.settle());

    auto frozen = level.gear(0, 1);
    ASSERT_EQ(frozen->getGearType(), GearType::FROZEN_GEAR);
    EXPECT_EQ(frozen->getNumber(), victimNumber);
    EXPECT_EQ(frozen->getSpriteIndex(), victimSprite);
    EXPECT_FALSE(victim->getGearView()) << "the victim's view shrank away";
    EXPECT_EQ(engine.log().count("gearToFreeze -- NumberGear"), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(events.count("removed 0,1"), 0) << "a frozen victim is no removal";
    EXPECT_GE(level.mode().getCurrentScore(), score + 30);
    EXPECT_EQ(level.objective()->countOfGearType(GearType::NORMAL_GEAR),
              50 - static_cast<int>(events.only({"removed"}).size()))
        << "only the move's removals count";
    EXPECT_EQ(play.violations(), "");
    level.mode().beforeGearChanged.remove(this, "before");

    level.tap(6, 7);
    level.tap(2, 7);
    ASSERT_TRUE(level.settle());

    EXPECT_EQ(engine.log().count("gearToFreeze -- NumberGear"), GetParam().freezes);
    EXPECT_EQ(countOf(level, GearType::FROZEN_GEAR),
              2 + static_cast<int>(GetParam().alsoFrozen.size()) + GetParam().freezes);
    EXPECT_EQ(play.violations(), "");
}

INSTANTIATE_TEST_SUITE_P(Neighbours, FrozenSpread,
                         ::testing::Values(SpreadCase{"TheNewFrozenGearSpreadsNext", {}, 2},
                                           SpreadCase{"EveryNeighbourFrozenStopsIt", {{1, 1}, {0, 2}}, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(FrozenSpreadOnlyAfterCountedMoves, NeitherAnUndoneSwapNorTheFirstFillsFrozenGearsSpread) {
    TestEngine engine;
    QuietBoard board = twoMovesAtTheTop();
    board.at(4, 4, "3rF").at(1, 1, "4bF");
    AssistedPlay play(engine, levelWith(board));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    level.mode().addFrozenGear(level.gear(4, 4));

    level.tap(0, 0);
    level.tap(5, 6);  // undone: nothing matches
    ASSERT_TRUE(level.settle());
    engine.stepSeconds(1);

    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    EXPECT_FALSE(engine.log().contains("gearToFreeze -- NumberGear"));

    level.tap(7, 7);
    level.tap(3, 7);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(engine.log().count("gearToFreeze -- NumberGear"), 1);
    int frozenAroundTheFirstFills = 0;
    for (auto [row, column] : {std::pair{2, 1}, {1, 2}, {0, 1}, {1, 0}}) {
        frozenAroundTheFirstFills += level.gear(row, column)->getGearType() == GearType::FROZEN_GEAR ? 1 : 0;
    }
    EXPECT_EQ(frozenAroundTheFirstFills, 0) << "the first fill's frozen gear at (1, 1) never spreads";
    EXPECT_EQ(play.violations(), "");
}

// ---- a scan's walk that starts from a gear that matches nothing ---------------------------------------

struct WalkCase {
    const char* name;
    const char* start;  // the cell (0, 0)
    bool stays;
};

void PrintTo(const WalkCase& param, std::ostream* out) {
    *out << param.name;
}

class WalkFromASpecialGear : public ::testing::TestWithParam<WalkCase> {};

TEST_P(WalkFromASpecialGear, PullsInTheNeighboursThatMatchIt) {
    TestEngine engine;
    QuietBoard board;
    board.at(0, 0, GetParam().start).at(0, 1, "8w").at(0, 2, "8o");
    LevelFixture level(engine, levelWith(board));
    const auto special = level.gear(0, 0);
    const auto eight = level.gear(0, 1);

    ASSERT_TRUE(level.start());

    EXPECT_FALSE(level.standsOnBoard(eight));
    EXPECT_EQ(level.standsOnBoard(special), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WalkFromASpecialGear,
                         ::testing::Values(WalkCase{"FrozenStays", "8kF", true},
                                           WalkCase{"MegaGoes", "8kM", false}),
                         [](const auto& test) { return std::string(test.param.name); });

// The swap completes four identical nines around the incoming gear and three fours around the gear that
// leaves (0, 2): a dual match, which clears the whole rows of both groups.
TEST(MegaGearInADualMatch, TheMegaGearTheSwapMadeStaysWhileItsRowIsCleared) {
    TestEngine engine;
    QuietBoard board = fourNinesWaiting();
    board.at(0, 2, "4y").at(4, 6, "4k").at(4, 7, "4w");
    LevelFixture level(engine, levelWith(board));
    ASSERT_TRUE(level.start());
    const auto rowEnd = level.gear(0, 7);
    const auto otherRowStart = level.gear(4, 0);

    level.tap(0, 2);
    level.tap(4, 5);

    EXPECT_FALSE(level.standsOnBoard(rowEnd)) << "row 0 was cleared";
    EXPECT_FALSE(level.standsOnBoard(otherRowStart)) << "row 4 was cleared";
    auto mega = level.gear(0, 2);
    ASSERT_TRUE(mega);
    EXPECT_EQ(mega->getGearType(), GearType::MEGA_GEAR);
    EXPECT_EQ(mega->getNumber(), 9);
    EXPECT_EQ(countOf(level, GearType::MEGA_GEAR), 1);
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.gear(0, 2), mega);
    EXPECT_EQ(countOf(level, GearType::MEGA_GEAR), 1);
}

}  // namespace
