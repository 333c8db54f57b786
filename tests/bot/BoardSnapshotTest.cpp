// The bot's copy of the board: which swaps stand and how many gears they take at once, on boards written out,
// and agreement with the game's own swap rule on boards the levels really deal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LevelStart.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "board/BoardController.h"
#include "board/GearView.h"
#include "bot/BoardSnapshot.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "support/BoardPicture.h"
#include "support/CurrentLevel.h"
#include "support/TestEngine.h"

using testing_support::BoardPicture;
using testing_support::TestEngine;

namespace {

struct Cell {
    int row;
    int column;
};

// Turns a picture into a snapshot, cell by cell. The checks use EXPECT because ASSERT can't be
// used in a function that returns a value. After a failed parse the size is 0, so the copying
// loops don't run and the missing picture is never read.
BoardSnapshot snapshotOf(const char* picture, LevelType type, const std::vector<Cell>& cracked = {}) {
    std::string error;
    auto parsed = BoardPicture::parse(picture, error);
    EXPECT_TRUE(parsed) << error;
    BoardSnapshot snapshot(parsed ? parsed->size() : 0, type);
    for (int row = 0; row < snapshot.getSize(); ++row) {
        for (int column = 0; column < snapshot.getSize(); ++column) {
            const auto& drawn = parsed->at(row, column);
            auto& cell = snapshot.at(row, column);
            cell.present = !drawn.empty;
            cell.number = drawn.number;
            cell.sprite = drawn.spriteIndex;
            // A gear drawn without a kind letter has no kind in the parsed picture and counts as a
            // normal gear.
            cell.type = drawn.kind.value_or(GearType::NORMAL_GEAR);
        }
    }
    // Cracks come in separately from the picture, so one drawing can serve both the intact and the
    // cracked case of the same solid gear.
    for (const auto& [row, column] : cracked) {
        snapshot.at(row, column).cracked = true;
    }
    return snapshot;
}

// The picture lists the top row first, but the cells count rows from the bottom: in kThreeReds {0,
// 2} is 5r in the last line and {1, 2} is the 1y above it. The removed count covers what goes at
// once, so a gear that takes part in a group and stays on the board isn't in it.
struct SwapCase {
    const char* name;
    LevelType type;
    const char* picture;  // top row first
    Cell first;
    Cell second;
    bool stands;
    int removed;
    int megaGearsMade;
    std::vector<Cell> cracked;
};

class SwapOutcomeTest : public ::testing::TestWithParam<SwapCase> {};

// The snapshot is const and trySwap answers with an outcome, so the three figures describe a swap
// that is foreseen, not played. The outcome's fields are checked with EXPECT so that one wrong
// figure doesn't hide the others.
TEST_P(SwapOutcomeTest, ForeseesWhatTheSwapTakesAtOnce) {
    const SwapCase& c = GetParam();
    const auto snapshot = snapshotOf(c.picture, c.type, c.cracked);
    const auto outcome = snapshot.trySwap(c.first.row, c.first.column, c.second.row, c.second.column);
    EXPECT_EQ(outcome.stands, c.stands);
    EXPECT_EQ(outcome.removed, c.removed);
    EXPECT_EQ(outcome.megaGearsMade, c.megaGearsMade);
}

// Row 1 holds 9r and 0r, and 5r lies in row 0 under the 1y that follows them. Swapping 5r with 1y
// makes the row 9r 0r 5r, three of a colour. Their numbers 9, 0 and 5 differ, so the same swap
// makes no group on a number level.
constexpr const char* kThreeReds =
    "1b 2y 3g 4s\n"
    "5g 6s 7b 8y\n"
    "9r 0r 1y 2b\n"
    "3b 4g 5r 6s\n";

// The same board with the red at row 1, column 0 made solid, so a changed count can come only from
// that gear.
constexpr const char* kSolidInTheRow =
    "1b 2y 3g 4s\n"
    "5g 6s 7b 8y\n"
    "9rS 0r 1y 2b\n"
    "3b 4g 5r 6s\n";

// The less obvious counts: in the mega gear case 5r moves up into 5r 5r _ 5r, four alike in both
// colour and number. In the frozen case row 2 becomes 5s 7p 7pF 7p; the two plain sevens go and
// the frozen one stays, hence 2. In the last case 7r and 4y change places over two rows: row 2
// becomes 5y 6y 4y 8p and row 0 becomes 3p 7r 5r 6r. Each holds a group of three, and both rows go
// whole, 8p and 3p included: 8 instead of 6.
INSTANTIATE_TEST_SUITE_P(
    Boards, SwapOutcomeTest,
    ::testing::Values(
        SwapCase{"ThreeInARow", LevelType::COLOR_MATCH, kThreeReds, {0, 2}, {1, 2}, true, 3, 0, {}},
        SwapCase{"EitherOrderOfPicks", LevelType::COLOR_MATCH, kThreeReds, {1, 2}, {0, 2}, true, 3, 0, {}},
        SwapCase{"NoGroupIsUndone", LevelType::COLOR_MATCH, kThreeReds, {3, 0}, {3, 1}, false, 0, 0, {}},
        SwapCase{"NumbersDoNotMatchOnAColourLevel",
                 LevelType::NUMBER_MATCH,
                 kThreeReds,
                 {0, 2},
                 {1, 2},
                 false,
                 0,
                 0,
                 {}},
        SwapCase{"FarApartGearsSwapToo", LevelType::COLOR_MATCH, kThreeReds, {0, 2}, {3, 3}, false, 0, 0, {}},
        SwapCase{"FourIdenticalMakeAMegaGear",
                 LevelType::COLOR_MATCH,
                 "1b 2y 3g 4s\n"
                 "5r 5r 6b 5r\n"
                 "7g 8s 5r 9y\n"
                 "1y 2g 3s 4b\n",
                 {1, 2},
                 {2, 2},
                 true,
                 4,
                 1,
                 {}},
        SwapCase{"AnIntactSolidGearOnlyCracks",
                 LevelType::COLOR_MATCH,
                 kSolidInTheRow,
                 {0, 2},
                 {1, 2},
                 true,
                 2,
                 0,
                 {}},
        SwapCase{"ACrackedSolidGearGoes",
                 LevelType::COLOR_MATCH,
                 kSolidInTheRow,
                 {0, 2},
                 {1, 2},
                 true,
                 3,
                 0,
                 {{1, 0}}},
        SwapCase{"ASwappedFrozenGearPullsInItsNeighboursAndStays",
                 LevelType::NUMBER_MATCH,
                 "1r 2b 3y 4g\n"
                 "5s 7p 6k 7p\n"
                 "8w 9o 7pF 0r\n"
                 "1b 2y 3g 4s\n",
                 {1, 2},
                 {2, 2},
                 true,
                 2,
                 0,
                 {}},
        SwapCase{"TwoGroupsAtOnceSweepTheirRows",
                 LevelType::COLOR_MATCH,
                 "1g 2s 3b 4k\n"
                 "5y 6y 7r 8p\n"
                 "9b 0k 1s 2g\n"
                 "3p 4y 5r 6r\n",
                 {2, 2},
                 {0, 1},
                 true,
                 8,
                 0,
                 {}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Five gears carry the number 3. The solid one at row 2, column 1 is intact and stays, which
// leaves 4. Unlike in a swap, the frozen gear is among those counted as removed.
TEST(MegaGearOutcome, TakesEveryGearOfItsNumberButAnIntactSolidGear) {
    const auto snapshot = snapshotOf(
        "3rM 1b 2y 3g\n"
        "4s 3pS 5k 6w\n"
        "7o 8r 3bF 9g\n"
        "3y 0s 1k 2p\n",
        LevelType::NUMBER_MATCH);
    const auto outcome = snapshot.tryMegaGear(3, 0);
    EXPECT_TRUE(outcome.stands);
    EXPECT_EQ(outcome.removed, 4);  // the mega gear, the green and the yellow three, and the frozen three
    EXPECT_FALSE(snapshot.tryMegaGear(3, 1).stands) << "only a mega gear can be fired";
    EXPECT_FALSE(snapshot.trySwap(0, 0, 9, 9).stands) << "a cell off the board";
}

// The game's own rule for a standing swap, tried on the boards that real levels deal.
class SnapshotAgreementTest : public ::testing::TestWithParam<int> {
protected:
    // The level started by the test is state that outlives the test body, so it is reset here,
    // which also happens when an ASSERT ends the body early.
    void TearDown() override { testing_support::resetCurrentLevel(); }
};

TEST_P(SnapshotAgreementTest, EverySwapStandsExactlyWhenTheGameWouldTakeIt) {
    for (std::uint64_t seed : {1u, 2u}) {
        TestEngine engine(seed);
        ASSERT_TRUE(app::startLevel(engine.engine(), GetParam(), Control::TOUCH));
        // The board may be compared only once it is at rest: clicks are allowed, at least 3
        // seconds of engine time have passed and no gear view is still animating. A snapshot taken
        // earlier could catch a board that is still changing.
        ASSERT_TRUE(engine.stepUntil([&] {
            if (!ObjectiveGamePlayMode::canClick || engine.engine().time().time() < 3.0) {
                return false;
            }
            for (const auto& view : engine.world().findComponents<GearView>()) {
                if (view->isAnimating()) {
                    return false;
                }
            }
            return true;
        }));
        auto mode = engine.world().findComponent<ObjectiveGamePlayMode>();
        ASSERT_TRUE(mode);
        const Board& board = *mode->boardController->getBoard();
        const auto snapshot = BoardSnapshot::of(board, LevelManager::levelType);
        int standing = 0;
        // Cells are numbered 0 to 63 along the rows of an 8 by 8 board, so 10 is row 1, column 2.
        // Both orders of each pair are tried, 64 * 63 = 4032 swaps, because the order of the picks
        // must not matter to the agreement, and pairs far apart are included.
        for (int a = 0; a < 64; ++a) {
            for (int b = 0; b < 64; ++b) {
                if (a == b) {
                    continue;
                }
                const bool game = ExhaustiveMoveSearch::stands(board, {a / 8, a % 8, b / 8, b % 8}, 3);
                const bool bot = snapshot.trySwap(a / 8, a % 8, b / 8, b % 8).stands;
                // ASSERT stops at the first disagreement, which the message places by level, seed
                // and cells; otherwise one wrong rule could print thousands of failures.
                ASSERT_EQ(bot, game) << "level " << GetParam() << ", seed " << seed << ": swap of (" << a / 8
                                     << ", " << a % 8 << ") and (" << b / 8 << ", " << b % 8 << ")";
                standing += game ? 1 : 0;
            }
        }
        // Two rules that refuse everything would also agree, so at least one swap must stand for
        // the comparison to mean something.
        EXPECT_GT(standing, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, SnapshotAgreementTest, ::testing::Values(1, 9, 16, 20, 28));

}  // namespace
