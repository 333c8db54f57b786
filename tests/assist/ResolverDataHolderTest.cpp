// The move finder's index through additions, removals, changes and the level's end, and the geometry of
// its two kinds of suggestion.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "AssistedLevel.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "assist/ResolverDataHolder.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "boardmodel/LevelType.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::AssistedLevel;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

// Checks the index of gears by key and the cell pairs the holder suggests from it. Gears with
// known keys are set into a quiet board, and the holder follows the add, remove and change events
// of the mode and the board controller, raised by hand or by real play. Tests then read getMap(),
// or compare index and board through violationText(), which is empty when they agree. For
// suggestions, a local log subscribes, calculateHints is called with a chosen list, and the log is
// unsubscribed before it goes out of scope.
LevelFixture::Setup setupFor(LevelType type, const QuietBoard& board) {
    LevelFixture::Setup setup;
    setup.levelType = type;
    setup.picture = board.picture();
    return setup;
}

// Searches all lists for this very gear object, not for an equal one. A gear left behind under an
// old key shows up as an extra entry, and an empty result means it is not filed.
std::vector<std::string> keysHolding(const ResolverDataHolder& holder, const std::shared_ptr<Gear>& gear) {
    std::vector<std::string> keys;
    for (const auto& [key, gears] : holder.getMap()) {
        if (std::find(gears.begin(), gears.end(), gear) != gears.end()) {
            keys.push_back(key);
        }
    }
    return keys;
}

// The cell to be filled comes first, then the cell of the gear that is to go there.
struct Suggestion {
    engine::Vec2 a;
    engine::Vec2 b;
};

// Writes down what the holder suggests.
struct SuggestionLog {
    std::vector<Suggestion> suggestions;
    void receive(engine::Vec2 a, engine::Vec2 b) { suggestions.push_back({a, b}); }
};

// The row travels in x and the column in y, so cell(4, 7) is row 4, column 7.
engine::Vec2 cell(int row, int column) {
    return {static_cast<float>(row), static_cast<float>(column)};
}

class HolderTest : public ::testing::Test {
protected:
    TestEngine engine;
};

// ---- keys --------------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    LevelType type;
    // Picture notation: the number, the colour letter and, for a special gear, the letter of its
    // kind.
    const char* gear;
    std::vector<std::string> keys;  // empty: not filed
};

class HolderKeyTest : public ::testing::TestWithParam<KeyCase> {
protected:
    TestEngine engine;
};

TEST_P(HolderKeyTest, AGearOnTheBoardIsFiledUnderTheKeysOfItsKindAndLevel) {
    const KeyCase& param = GetParam();
    AssistedLevel level(engine, setupFor(param.type, QuietBoard().at(5, 5, param.gear)));
    // Compares the whole list of keys, so a gear filed under a second key fails as well as one
    // filed under the wrong key.
    EXPECT_EQ(keysHolding(level.holder(), level.level().gear(5, 5)), param.keys);
    EXPECT_EQ(level.violationText(), "") << "the rest of the board is filed as well";
}

// The same gear "3b" shows the three kinds of key: its colour 2, its number 3, and "302" where
// both count. In these rows the combined key reads as ten times the number followed by the colour:
// 4 and 9 give "409", while 0 and 7 give "07" and not "007". Frozen and mega gears expect no key
// at all.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HolderKeyTest,
    ::testing::Values(KeyCase{"ColourGear", LevelType::COLOR_MATCH, "3b", {"2"}},
                      KeyCase{"NumberGear", LevelType::NUMBER_MATCH, "3b", {"3"}},
                      KeyCase{"BothGear", LevelType::COLOR_AND_NUMBER_MATCH, "3b", {"302"}},
                      KeyCase{"BothGearWithNumberZero", LevelType::COLOR_AND_NUMBER_MATCH, "0k", {"07"}},
                      KeyCase{"SolidGearInAColourLevel", LevelType::COLOR_MATCH, "3bS", {"2"}},
                      KeyCase{"TimerGearInANumberLevel", LevelType::NUMBER_MATCH, "3bT", {"3"}},
                      KeyCase{
                          "NumberChangeGearInABothLevel", LevelType::COLOR_AND_NUMBER_MATCH, "4oN", {"409"}},
                      KeyCase{"FrozenGear", LevelType::COLOR_MATCH, "3bF", {}},
                      KeyCase{"MegaGear", LevelType::NUMBER_MATCH, "3bM", {}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- additions, removals, changes ----------------------------------------------------------------------

TEST_F(HolderTest, AGearAddedTwiceStandsOnceInItsList) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(2, 2, "7k")));
    auto gear = level.level().gear(2, 2);
    // The gear was already filed when the level was built, so both of these events repeat an
    // addition.
    level.mode().onAddingGear.raise(gear);
    level.mode().onAddingGear.raise(gear);
    const auto& sevens = level.holder().getMap().at("7");
    EXPECT_EQ(std::count(sevens.begin(), sevens.end(), gear), 1);
}

TEST_F(HolderTest, RemovingTheLastGearOfAKeyRemovesTheKeyAndAnEmptyIndexIsLogged) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(2, 2, "7k")));
    auto& holder = level.holder();
    level.mode().onRemovingGear.raise(level.level().gear(2, 2));
    // The key itself must go, not just its last gear. Other colours are still filed, so the
    // message about an empty map must not have appeared yet.
    EXPECT_EQ(holder.getMap().count("7"), 0u);
    EXPECT_FALSE(engine.log().contains("map is empty"));

    // Raising the event takes nothing off the board, so the list still includes the gear at (2,
    // 2), whose second removal must do no harm.
    for (const auto& gear : level.level().controller().getAllGears()) {
        level.mode().onRemovingGear.raise(gear);
    }
    EXPECT_TRUE(holder.getMap().empty());
    EXPECT_TRUE(engine.log().contains("map is empty"));
}

TEST_F(HolderTest, RemovingAGearThatIsNotFiledChangesNothing) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(2, 2, "7k")));
    auto gear = level.level().gear(2, 2);
    level.mode().onRemovingGear.raise(gear);
    // A copy, not a reference; otherwise the comparison at the end would set the index against
    // itself. It covers the keys, the lists and their order.
    const auto before = level.holder().getMap();
    level.mode().onRemovingGear.raise(gear);
    EXPECT_EQ(level.holder().getMap(), before);
}

TEST_F(HolderTest, AGearThatChangesItsNumberMovesToItsNewKey) {
    AssistedLevel level(engine, setupFor(LevelType::NUMBER_MATCH, QuietBoard().at(4, 4, "2kN")));
    auto gear = level.level().gear(4, 4);
    ASSERT_EQ(keysHolding(level.holder(), gear), std::vector<std::string>{"2"});

    // The order matters because the key follows from the number: the first event comes while the
    // gear still carries 2, so that it can leave the old list, and the second once it carries 4,
    // so that it can enter the new one.
    level.level().controller().triggerBeforeChange(gear);
    gear->setNumber(4);
    level.level().controller().triggerAfterChange(gear);

    EXPECT_EQ(keysHolding(level.holder(), gear), std::vector<std::string>{"4"});
    EXPECT_EQ(level.violationText(), "");
}

TEST_F(HolderTest, ATimerGearReplacedByASolidGearIsRefiledAsTheSolidGear) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(4, 4, "2kT")));
    ASSERT_TRUE(level.level().start());
    auto timer = level.level().gear(4, 4);
    // Three completed moves use up the timer, and a different gear object then takes its cell.
    for (int move = 0; move < 3; ++move) {
        timer->onMoveCompleted();
    }
    // The board has to settle before the cell is read again, so that the replacement stands there.
    ASSERT_TRUE(level.level().settle());
    auto solid = level.level().gear(4, 4);
    ASSERT_NE(solid, timer);
    ASSERT_EQ(solid->getGearType(), GearType::SOLID_GEAR);
    EXPECT_TRUE(keysHolding(level.holder(), timer).empty());
    // The solid gear keeps the timer's colour, so the key is the same and it is the object filed
    // under it that changes.
    EXPECT_EQ(keysHolding(level.holder(), solid), std::vector<std::string>{"7"});
    EXPECT_EQ(level.violationText(), "");
}

// The index follows real play: every counted move removes, refills and maybe changes gears, and once the
// board is quiet again the index must hold exactly what stands on it.
class HolderPlayTest : public ::testing::TestWithParam<LevelType> {
protected:
    // A fixed seed for each level type, so every type plays its own game and repeats it on each
    // run.
    TestEngine engine{static_cast<std::uint64_t>(7 + static_cast<int>(GetParam()))};
};

TEST_P(HolderPlayTest, TheIndexMirrorsTheBoardAfterEveryMoveOfAGame) {
    {
        LevelFixture::Setup setup;
        setup.levelType = GetParam();
        AssistedLevel level(engine, setup);
        ASSERT_TRUE(level.level().start());
        // Plays the first swap that stands, or, on a board without one, waits for the reshuffle.
        int moves = 0;
        // A turn is either a move or a wait for a reshuffle, so the limit of 40 turns keeps the
        // loop finite even if moves stay rare.
        for (int turn = 0; turn < 40 && moves < 10; ++turn) {
            // Checked at the start of a turn, when the previous one has settled; while gears are
            // still being removed and refilled, index and board need not agree.
            ASSERT_EQ(level.violationText(), "") << "turn " << turn;
            auto* controller = level.mode().boardController.get();
            ASSERT_NE(controller, nullptr);
            auto swap = ExhaustiveMoveSearch::findMove(*controller->getBoard(), 3);
            if (!swap) {
                // Long enough for the reshuffle, which comes about 0.7 seconds after a board
                // without a move has settled.
                engine.stepSeconds(1);
            } else {
                level.level().tap(swap->rowA, swap->columnA);
                level.level().tap(swap->rowB, swap->columnB);
                ++moves;
            }
            ASSERT_TRUE(level.level().settle()) << "turn " << turn;
        }
        // Guards against a game that passes because it spent its turns waiting.
        EXPECT_GT(moves, 3);
        EXPECT_EQ(level.violationText(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(LevelTypes, HolderPlayTest,
                         ::testing::Values(LevelType::COLOR_MATCH, LevelType::NUMBER_MATCH,
                                           LevelType::COLOR_AND_NUMBER_MATCH));

TEST_F(HolderTest, AfterTheLevelsCompletionEventTheIndexIsEmptyAndDeaf) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard()));
    auto& holder = level.holder();
    ASSERT_FALSE(holder.getMap().empty());
    level.mode().onGameCompleted.raise(false);
    EXPECT_TRUE(holder.getMap().empty());
    EXPECT_TRUE(engine.log().contains("destroying resolver data holder resolver "));

    // Both events would normally file a gear, and both gears are still on the board. An index that
    // stays empty shows that neither the mode nor the controller reaches the holder any more.
    level.mode().onAddingGear.raise(level.level().gear(0, 0));
    level.level().controller().triggerAfterChange(level.level().gear(0, 1));
    EXPECT_TRUE(holder.getMap().empty());
}

TEST_F(HolderTest, SetGameplayModeSubscribesOnlyWhenThereWasNoLiveMode) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(2, 2, "7k")));
    auto mode = level.mode().ref<ObjectiveGamePlayMode>();

    // A second holder beside the level's own. It starts with an empty reference, so the first call
    // below is the one that finds no live mode and subscribes.
    ResolverDataHolder late{engine::Ref<ObjectiveGamePlayMode>()};
    late.setGameplayMode(mode);
    late.setGameplayMode(mode);  // as the launcher does: changes nothing
    auto gear = level.level().gear(2, 2);
    level.mode().onAddingGear.raise(gear);
    ASSERT_EQ(late.getMap().count("7"), 1u);
    EXPECT_EQ(late.getMap().at("7").size(), 1u);
    level.mode().onRemovingGear.raise(gear);
    EXPECT_EQ(late.getMap().count("7"), 0u) << "one subscription, one removal";
}

// ---- suggestions ------------------------------------------------------------------------------------------

struct PairCase {
    const char* name;
    int firstColumn;  // the list's first gear, from which the group is walked
    // The cell beside the last gear of the walk that is expected to be filled.
    engine::Vec2 expectedA;
};

class PairSuggestionTest : public ::testing::TestWithParam<PairCase> {
protected:
    TestEngine engine;
};

// Two sevens side by side at the right edge of row 3 and a third at (0, 0).
TEST_P(PairSuggestionTest, AFreeNeighbourOfTheWalksLastGearIsFilledWithTheListsLastGear) {
    const PairCase& param = GetParam();
    AssistedLevel level(
        engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(3, 6, "7k").at(3, 7, "7k").at(0, 0, "7k")));
    auto& fixture = level.level();
    const int other = param.firstColumn == 6 ? 7 : 6;
    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);

    // The order of the list decides the outcome: the walk starts at the first gear, and the last
    // one, at (0, 0), is the gear to be brought in.
    level.holder().calculateHints(
        {fixture.gear(3, param.firstColumn), fixture.gear(3, other), fixture.gear(0, 0)});

    ASSERT_EQ(log.suggestions.size(), 1u);
    EXPECT_EQ(log.suggestions[0].a, param.expectedA);
    EXPECT_EQ(log.suggestions[0].b, cell(0, 0));
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
}

// Starting from column 6 the walk ends at (3, 7), where there is no column 8 to use, and the cell
// in the next row, (4, 7), is suggested. Starting from column 7 it ends at (3, 6) and the
// suggestion is (4, 6).
INSTANTIATE_TEST_SUITE_P(EdgeOfTheBoard, PairSuggestionTest,
                         ::testing::Values(PairCase{"WalkEndsAtTheEdge", 6, cell(4, 7)},
                                           PairCase{"WalkEndsInside", 7, cell(4, 6)}),
                         [](const auto& test) { return std::string(test.param.name); });

struct MiddleCase {
    const char* name;
    int rowA, columnA, rowB, columnB;
    // The one cell the holder is expected to pick, even where another would also touch both gears.
    engine::Vec2 middle;
};

class MiddleSuggestionTest : public ::testing::TestWithParam<MiddleCase> {
protected:
    TestEngine engine;
};

TEST_P(MiddleSuggestionTest, TheCellBetweenTwoLoneGearsIsFilledWithAThirdOne) {
    const MiddleCase& param = GetParam();
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard()
                                                                     .at(param.rowA, param.columnA, "7k")
                                                                     .at(param.rowB, param.columnB, "7k")
                                                                     .at(7, 7, "7k")));
    auto& fixture = level.level();
    auto a = fixture.gear(param.rowA, param.columnA);
    auto b = fixture.gear(param.rowB, param.columnB);
    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);

    // The third gear stands in the middle of the list and b at its end, so taking the last entry,
    // as in the pair form, would suggest one of the two gears themselves.
    level.holder().calculateHints({a, fixture.gear(7, 7), b}, a, b);

    ASSERT_EQ(log.suggestions.size(), 1u);
    EXPECT_EQ(log.suggestions[0].a, param.middle);
    EXPECT_EQ(log.suggestions[0].b, cell(7, 7));
    // Calculating hints moves nothing, so the suggested swap can still be tried on the same board.
    const ExhaustiveMoveSearch::Swap swap{static_cast<int>(param.middle.x), static_cast<int>(param.middle.y),
                                          7, 7};
    EXPECT_TRUE(ExhaustiveMoveSearch::stands(*fixture.controller().getBoard(), swap, 3));
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
}

// In a straight line the middle is the cell between the two: columns 2 and 4 give 3, rows 1 and 3
// give 2. For the diagonal, (2, 3) and (3, 2) both touch the two gears, and the expected one takes
// the row of the first and the column of the second.
INSTANTIATE_TEST_SUITE_P(Pairs, MiddleSuggestionTest,
                         ::testing::Values(MiddleCase{"SameRow", 2, 2, 2, 4, cell(2, 3)},
                                           MiddleCase{"Diagonal", 2, 2, 3, 3, cell(2, 3)},
                                           MiddleCase{"SameColumn", 1, 5, 3, 5, cell(2, 5)}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(HolderTest, SuggestionsWithoutAThirdGearOrAFreeNeighbourAreDropped) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().at(2, 2, "7k").at(2, 4, "7k")));
    auto& fixture = level.level();
    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);
    // The list holds nothing but the two gears themselves, so none is left to fill the cell (2, 3)
    // between them.
    level.holder().calculateHints({fixture.gear(2, 2), fixture.gear(2, 4)}, fixture.gear(2, 2),
                                  fixture.gear(2, 4));
    // With an empty list there is neither a gear to walk from nor one to bring in, and the call
    // must simply return.
    level.holder().calculateHints({});
    EXPECT_TRUE(log.suggestions.empty());
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
}

}  // namespace
