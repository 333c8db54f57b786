// The reshuffle of a board without a move: every ordinary gear replaced without score or move, the special
// gears falling to the bottom of their columns as they are, boards of special gears only, and a reshuffle
// asked for while the board is busy.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "AssistedPlay.h"
#include "EventRecorder.h"
#include "GameServices.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "board/BoardController.h"
#include "boardmodel/GearType.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/PlayerPrefsManager.h"
#include "support/BoardPicture.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"
#include "ui/MegaGearBox.h"
#include "ui/UIHandler.h"

using gameplay_test::AssistedPlay;
using gameplay_test::GameServices;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

// A colour-and-number board on which every gear has a key of its own: no group and no move. The kind letter,
// if any, is given to every gear.
QuietBoard boardWithoutMoves(std::string_view kind = "") {
    QuietBoard board;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // Runs from 0 to 63. The quotient by 9 gives the number 0 to 7 and the remainder the
            // colour 1 to 9, so no pair repeats: (1, 0) is index 8, number 0 with colour 9, and
            // (1, 1) is index 9, number 1 with colour 1.
            const int index = row * 8 + column;
            std::string gear(1, static_cast<char>('0' + index / 9));
            gear += testing_support::colourLetter(index % 9 + 1);
            board.at(row, column, gear + std::string(kind));
        }
    }
    return board;
}

// The default type matters to boardWithoutMoves(): its rows are full of equal numbers, so it is
// without groups only where colour and number must both match.
LevelFixture::Setup levelWith(const QuietBoard& board, LevelType type = LevelType::COLOR_AND_NUMBER_MATCH) {
    LevelFixture::Setup setup;
    setup.levelType = type;
    setup.moves = 20;
    setup.picture = board.picture();
    return setup;
}

// Searches the board as it stands at the moment of the call, so it can serve as a condition that
// is asked again after further steps.
bool hasMove(LevelFixture& level) {
    return ExhaustiveMoveSearch::hasMove(*level.controller().getBoard(), 3);
}

// ---- a board without a move --------------------------------------------------------------------------

TEST(BoardWithoutAMove, IsReshuffledSoonAfterItSettlesWithoutScoreOrMove) {
    TestEngine engine;
    AssistedPlay play(engine, levelWith(boardWithoutMoves()));
    auto& level = play.level();
    ASSERT_FALSE(hasMove(level));
    // Attached before the start, unlike in most move tests, so that nothing raised by the first
    // scan or the reshuffle is missed.
    EventRecorder events(level.mode());
    int removed = 0;
    int scoreWhenReplaced = -1;
    // The handler captures locals by reference, so it is taken off again at the end under the same
    // owner and key.
    level.mode().onRemovingGear.add(this, "count", [&](std::shared_ptr<Gear>) {
        // Equality rather than a lower bound freezes the score at the 64th removal. Groups formed
        // later by the new gears may score and must not overwrite it.
        if (++removed == 64) {
            scoreWhenReplaced = level.mode().getCurrentScore();
        }
    });

    ASSERT_TRUE(level.start());
    ASSERT_TRUE(engine.stepUntil([&] { return removed >= 64; }, 120))
        << "reshuffled 0.7 s after the first scan";

    EXPECT_EQ(scoreWhenReplaced, 0) << "the replaced gears score nothing";
    // As many gears have come in as have gone when the wait ends, so removal and refill happen
    // within the same step.
    EXPECT_EQ(events.only({"added"}).size(), 64u);
    // The new gears are not known in advance and may again offer no move, so the wait allows for
    // several rounds instead of checking the first result.
    ASSERT_TRUE(engine.stepUntil([&] { return level.mode().canClick && hasMove(level); }, 60 * 20))
        << "reshuffled until the board offers a move";
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.mode().getCurrentMoves(), 20);
    // Had the reshuffle announced the unchanged move count, the recorder would hold this line.
    EXPECT_EQ(events.count("moves 20"), 0);
    EXPECT_EQ(play.violations(), "");
    level.mode().onRemovingGear.remove(this, "count");
}

TEST(BoardWithoutAMove, SpecialGearsFallToTheBottomOfTheirColumnAsTheyAre) {
    TestEngine engine;
    QuietBoard board;
    // Both special gears stand in column 2 with ordinary gears below and between them, which shows
    // the fall as well as the kept order.
    board.at(4, 2, "8kF").at(6, 2, "9oS");
    AssistedPlay play(engine, levelWith(board, LevelType::NUMBER_MATCH));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    const auto frozen = level.gear(4, 2);
    const auto solid = level.gear(6, 2);
    // Asking is not free of effects: the first call cracks the intact solid gear and answers
    // false. The last check of the test asks again and gets true, because the crack survived the
    // reshuffle.
    ASSERT_FALSE(solid->canGearBeDestoyed(false)) << "cracked before the reshuffle";
    // Owning pointers to the whole old board, so that none of the new gears can share an address
    // with a removed one.
    std::vector<std::shared_ptr<Gear>> before;
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            before.push_back(level.gear(row, column));
        }
    }
    EventRecorder events(level.mode());
    const int score = level.mode().getCurrentScore();

    // Called directly, since this board need not be without a move and the resolver might not ask
    // for a reshuffle.
    level.mode().processReshuffle();  // as the reshuffle resolver does

    // The lower of the two lands in row 0 and the higher in row 1: their order in the column is
    // kept, and both are the same objects as before.
    EXPECT_EQ(level.gear(0, 2), frozen);
    EXPECT_EQ(level.gear(1, 2), solid);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The two cells that now hold the special gears; the other 62 must hold gears that
            // were not on the board before.
            if (column == 2 && row < 2) {
                continue;
            }
            const auto gear = level.gear(row, column);
            EXPECT_EQ(std::find(before.begin(), before.end(), gear), before.end())
                << "(" << row << ", " << column << ") holds a new gear";
        }
    }
    // 64 cells less the two special gears.
    EXPECT_EQ(events.only({"removed"}).size(), 62u);
    EXPECT_EQ(events.only({"added"}).size(), 62u);
    EXPECT_EQ(level.mode().getCurrentScore(), score);
    EXPECT_FALSE(level.mode().canClick) << "the new gears are falling";

    ASSERT_TRUE(level.settle());
    EXPECT_EQ(level.mode().getCurrentMoves(), 20) << "a reshuffle is no move";
    EXPECT_GE(events.count("matchCompleted"), 1);
    EXPECT_EQ(play.violations(), "");
    EXPECT_TRUE(solid->canGearBeDestoyed(false)) << "the crack was kept: the next hit breaks it";
}

// ---- boards of special gears only --------------------------------------------------------------------

struct SpecialBoardCase {
    // Also becomes the suffix of the test's name, so it has to be a plain identifier.
    const char* name;
    // The kind letter that boardWithoutMoves() appends to each gear.
    const char* kind;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by name; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const SpecialBoardCase& param, std::ostream* out) {
    *out << param.name;
}

class SpecialGearsOnly : public ::testing::TestWithParam<SpecialBoardCase> {
protected:
    TestEngine engine;
};

// Nothing can be replaced: the board must stay whole and open to the player, with the boosters and mega
// gears as the way out, and the checks must not go round and round.
TEST_P(SpecialGearsOnly, AreLeftAsTheyAreAndTheBoardStaysOpenToThePlayer) {
    AssistedPlay play(engine, levelWith(boardWithoutMoves(GetParam().kind)));
    auto& level = play.level();
    EventRecorder events(level.mode());
    ASSERT_TRUE(level.start());
    const std::string before = level.picture();

    int closedFrames = 0;
    // 360 frames are many times the delay before a reshuffle, so checks that kept restarting would
    // show up in the counts below.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        engine.step();
        closedFrames += level.mode().canClick ? 0 : 1;
    }

    EXPECT_EQ(closedFrames, 0) << "the board never stops accepting picks";
    EXPECT_EQ(level.picture(), before);
    // The recorder was there for the first scan, which accounts for one; that leaves room for a
    // single further round.
    EXPECT_LE(events.count("matchCompleted"), 2) << "the reshuffle of an unchangeable board is not repeated";
    EXPECT_TRUE(level.modeAlive());
    EXPECT_EQ(play.violations(), "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialGearsOnly,
                         ::testing::Values(SpecialBoardCase{"Frozen", "F"}, SpecialBoardCase{"Mega", "M"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(SpecialGearsOnlyInPlay, AFiredMegaGearBringsOrdinaryGearsAndTheChecksResume) {
    TestEngine engine;
    AssistedPlay play(engine, levelWith(boardWithoutMoves("M")));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    // Long enough for the reshuffle of the unchangeable board to have been tried and given up, so
    // the test shows that the checks start again afterwards.
    engine.stepSeconds(2);

    level.tap(0, 0);  // a mega gear of 0: the nine zeros of row 0 and row 1 go
    ASSERT_TRUE(level.settle());

    // The ordinary gears can only have come from the refill, as the board held nothing but mega
    // gears.
    EXPECT_GT(level.controller().getAllNormalGears().size(), 0u);
    EXPECT_TRUE(level.mode().canClick);
    EXPECT_EQ(play.violations(), "");
}

// ---- a reshuffle asked for while the board is busy ---------------------------------------------------

TEST(ReshuffleWhileBusy, AskedForWhileAMovesGearsFallTheBoardStillSettlesWhole) {
    TestEngine engine;
    QuietBoard board = QuietBoard::rowWaitingForANine();
    AssistedPlay play(engine, levelWith(board, LevelType::NUMBER_MATCH));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    level.tap(0, 2);
    level.tap(4, 5);
    // One frame into the fall, so the request below meets gears that are still on their way.
    engine.step();
    ASSERT_FALSE(level.mode().canClick);

    level.mode().processReshuffle();  // the resolver's countdown from the last quiet board ran out

    ASSERT_TRUE(level.settle());
    EXPECT_TRUE(level.mode().canClick);
    // The swap took the one move from 20; the reshuffle that cut into it must not take another.
    EXPECT_EQ(level.mode().getCurrentMoves(), 19);
    EXPECT_EQ(play.violations(), "");
}

TEST(ReshuffleWhileBusy, TheMegaGearChooserKeepsTheBoardClosedWhileTheBoardIsReshuffled) {
    TestEngine engine;
    GameServices services(engine);
    PlayerPrefsManager::setMegaGearCount(1);
    // A board without a move makes the reshuffle fall due while the chooser is open, which is the
    // overlap this test is about.
    AssistedPlay play(engine, levelWith(boardWithoutMoves()));
    auto& level = play.level();
    ASSERT_TRUE(level.start());
    auto hud = engine.world().findComponent<UIHandler>();
    ASSERT_TRUE(hud);
    auto button = hud->object().findDescendant("MegaGearBtn");
    ASSERT_TRUE(button);
    engine.tap(button->position().xy());
    auto chooser = engine.world().findComponent<MegaGearBox>();
    ASSERT_TRUE(chooser);

    // Latches: a single frame with the board open is enough to fail, even if it closes again at
    // once.
    bool openedWhileChoosing = false;
    // Three seconds of frames cover the 0.7 s before the reshuffle and leave time for its gears to
    // land.
    for (int frame = 0; frame < 60 * 3; ++frame) {
        engine.step();
        openedWhileChoosing = openedWhileChoosing || level.mode().canClick;
    }
    EXPECT_FALSE(openedWhileChoosing) << "the board took picks while the chooser was open";

    auto option = chooser->object().findDescendant("Number3");
    ASSERT_TRUE(option);
    engine.tap(option->position().xy());
    // Closing the chooser must give the board back. As in the plain reshuffle test, the wait goes
    // on until the new gears offer a move.
    ASSERT_TRUE(engine.stepUntil([&] { return level.mode().canClick && hasMove(level); }, 60 * 20));
    ASSERT_TRUE(level.settle());
    EXPECT_EQ(play.violations(), "");
}

}  // namespace
