// The search for a possible move: which keys prove one, what they suggest, boards without a move and boards
// of special gears, and its agreement with trying every swap.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AssistedLevel.h"
#include "assist/ExhaustiveMoveSearch.h"
#include "assist/ReshuffleResolver.h"
#include "assist/ResolverDataHolder.h"
#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/NumberAndColorGear.h"
#include "boardmodel/GearType.h"
#include "boardmodel/LevelType.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/BoardPicture.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::AssistedLevel;
using testing_support::boardWithoutMoves;
using testing_support::LevelFixture;
using testing_support::QuietBoard;
using testing_support::TestEngine;

namespace {

engine::Vec2 cell(int row, int column) {
    return {static_cast<float>(row), static_cast<float>(column)};
}

struct SuggestionLog {
    std::vector<std::pair<engine::Vec2, engine::Vec2>> suggestions;
    void receive(engine::Vec2 a, engine::Vec2 b) { suggestions.emplace_back(a, b); }
};

LevelFixture::Setup setupFor(LevelType type, std::string picture) {
    LevelFixture::Setup setup;
    setup.levelType = type;
    setup.picture = std::move(picture);
    return setup;
}

// The same board with some gears turned into the given kind.
std::string withKind(std::string picture, char kind) {
    std::string marked;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        marked += picture[i];
        const bool endOfCell = i + 1 == picture.size() || picture[i + 1] == ' ' || picture[i + 1] == '\n';
        if (endOfCell && picture[i] != ' ' && picture[i] != '\n') {
            marked += kind;
        }
    }
    return marked;
}

void swapCells(Board& board, int a, int b) {
    auto first = board.GetGear(a / 8, a % 8);
    auto second = board.GetGear(b / 8, b % 8);
    first->setPosition(cell(b / 8, b % 8));
    second->setPosition(cell(a / 8, a % 8));
    board.setGear(b / 8, b % 8, first);
    board.setGear(a / 8, a % 8, second);
}

bool groupOfThreeAt(const Board& board, int index) {
    std::vector<std::shared_ptr<Gear>> group;
    board.GetGear(index / 8, index % 8)->traverse(group);
    return group.size() >= 3;
}

bool isQuiet(const Board& board) {
    for (int index = 0; index < 64; ++index) {
        if (groupOfThreeAt(board, index)) {
            return false;
        }
    }
    return true;
}

class ReshuffleTest : public ::testing::Test {
protected:
    TestEngine engine;
};

// ---- which keys prove a move ----------------------------------------------------------------------------

TEST_F(ReshuffleTest, ATouchingPairWithAThirdGearElsewhereIsAMoveSuggestedByAFreeNeighbour) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH,
                                         boardWithoutMoves({{4, 2, "9o"}, {4, 3, "9o"}, {0, 7, "9o"}})));
    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);

    EXPECT_FALSE(level.reshuffle()->needsReshuffling());

    ASSERT_EQ(log.suggestions.size(), 1u);
    const auto [a, b] = log.suggestions[0];
    EXPECT_EQ(b, cell(0, 7));
    const ExhaustiveMoveSearch::Swap swap{static_cast<int>(a.x), static_cast<int>(a.y), 0, 7};
    EXPECT_TRUE(ExhaustiveMoveSearch::stands(*level.level().controller().getBoard(), swap, 3))
        << "suggested (" << a.x << ", " << a.y << ")";
    EXPECT_EQ(level.level().gear(4, 2)->getDegree(), 2);
    EXPECT_EQ(level.level().gear(0, 7)->getDegree(), 1);
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
}

TEST_F(ReshuffleTest, ATouchingPairWithoutAThirdGearProvesNothing) {
    // (3, 4) is "3b"; its left neighbour becomes its twin, and no other gear shares their key.
    AssistedLevel level(engine,
                        setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithoutMoves({{3, 3, "3b"}})));
    auto& fixture = level.level();
    ASSERT_TRUE(fixture.gear(3, 3)->doesMatch(*fixture.gear(3, 4)));
    ASSERT_FALSE(ExhaustiveMoveSearch::hasMove(*fixture.controller().getBoard(), 3));

    EXPECT_TRUE(level.reshuffle()->needsReshuffling());
    EXPECT_EQ(fixture.gear(3, 3)->getDegree(), 2);
}

TEST_F(ReshuffleTest, LoneGearsTwoCellsApartWithAThirdAreAMove) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH,
                                         boardWithoutMoves({{0, 0, "9o"}, {0, 2, "9o"}, {5, 5, "9o"}})));
    auto& fixture = level.level();
    auto& resolver = *level.reshuffle();
    auto pair = resolver.hasOverlap({fixture.gear(0, 0), fixture.gear(0, 2), fixture.gear(5, 5)});
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->first, fixture.gear(0, 0));
    EXPECT_EQ(pair->second, fixture.gear(0, 2));

    // Only gears that follow each other in the list are compared.
    EXPECT_FALSE(resolver.hasOverlap({fixture.gear(0, 0), fixture.gear(5, 5), fixture.gear(0, 2)}));

    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);
    // The search orders lone gears by cell, so the pair does follow each other there.
    EXPECT_FALSE(resolver.needsReshuffling());
    ASSERT_FALSE(log.suggestions.empty());
    EXPECT_EQ(log.suggestions.back().first, cell(0, 1));
    EXPECT_EQ(log.suggestions.back().second, cell(5, 5));
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
}

TEST_F(ReshuffleTest, GetSubListLeavesOutTheSourcesWholeGroup) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH,
                                         boardWithoutMoves({{4, 2, "9o"}, {4, 3, "9o"}, {0, 7, "9o"}})));
    auto& fixture = level.level();
    auto rest = level.reshuffle()->getSubList({fixture.gear(4, 2), fixture.gear(0, 7), fixture.gear(4, 3)},
                                              fixture.gear(4, 3));
    EXPECT_EQ(rest, (ReshuffleResolver::GearList{fixture.gear(0, 7)}));
}

// A gear still filed under its key but gone from the board (its cell holds another gear) is measured by its
// own walk over the board, which takes in the touching pair: the pair's degree is that walk's size, and the
// search still proves the move with the gears on the board.
TEST_F(ReshuffleTest, AFiledGearGoneFromTheBoardIsMeasuredByItsOwnWalk) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH,
                                         boardWithoutMoves({{4, 2, "9o"}, {4, 3, "9o"}, {0, 7, "9o"}})));
    auto& fixture = level.level();
    const auto pairGear = fixture.gear(4, 2);
    auto gone =
        NumberAndColorGear::create(pairGear->boardController, pairGear->getNumber(), pairGear->getSprite());
    gone->setPosition(cell(4, 4));
    ASSERT_NE(fixture.gear(4, 4), gone);
    ASSERT_TRUE(gone->doesMatch(*pairGear));
    level.holder().addGear(gone);
    SuggestionLog log;
    level.holder().subscribeHints(&log, &SuggestionLog::receive);

    EXPECT_FALSE(level.reshuffle()->needsReshuffling());

    EXPECT_EQ(gone->getDegree(), 3);
    EXPECT_EQ(fixture.gear(4, 2)->getDegree(), 3);
    EXPECT_EQ(fixture.gear(4, 3)->getDegree(), 3);
    EXPECT_EQ(fixture.gear(0, 7)->getDegree(), 1);
    ASSERT_EQ(log.suggestions.size(), 1u);
    EXPECT_EQ(log.suggestions[0], std::make_pair(cell(4, 4), cell(0, 7)));
    level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
}

// ---- boards without a move
// ----------------------------------------------------------------------------------

TEST_F(ReshuffleTest, ABoardWithoutAMoveIsReshuffledSoonAfterItSettles) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, boardWithoutMoves()));
    auto& fixture = level.level();
    ASSERT_FALSE(ExhaustiveMoveSearch::hasMove(*fixture.controller().getBoard(), 3));
    EXPECT_TRUE(level.reshuffle()->needsReshuffling());
    double settledAt = -1;
    fixture.mode().onMatchCompleted.add(this, "settled", [&settledAt, this] {
        if (settledAt < 0) {
            settledAt = engine.engine().time().time();
        }
    });
    const auto before = fixture.gear(3, 3);

    ASSERT_TRUE(engine.stepUntil([&] { return fixture.gear(3, 3) != before; }, 300));
    EXPECT_GE(settledAt, 0.0) << "the first scan found the board quiet";
    EXPECT_NEAR(engine.engine().time().time() - settledAt, 0.7, 0.05) << "reshuffled after the delay";
    fixture.mode().onMatchCompleted.remove(this, "settled");
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(level.violationText(), "");
}

// A board of special gears only. Solid and other counting gears are filed like ordinary ones; frozen and
// mega gears are not, so a board of them alone has an empty index. A reshuffle cannot replace special gears:
// the board must stay whole and open to the player, with the boosters as the way out.
struct SpecialBoardCase {
    const char* name;
    char kind;
    bool indexEmpty;
};

class SpecialBoardTest : public ::testing::TestWithParam<SpecialBoardCase> {
protected:
    TestEngine engine;
};

TEST_P(SpecialBoardTest, ABoardOfSpecialGearsWithoutAMoveIsHandledSoundly) {
    const auto& param = GetParam();
    AssistedLevel level(
        engine, setupFor(LevelType::COLOR_AND_NUMBER_MATCH, withKind(boardWithoutMoves(), param.kind)));
    auto& fixture = level.level();
    EXPECT_EQ(level.holder().getMap().empty(), param.indexEmpty);
    EXPECT_TRUE(level.reshuffle()->needsReshuffling());

    const auto before = fixture.picture();
    ASSERT_TRUE(fixture.start());
    engine.stepSeconds(3.0f);
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(fixture.picture(), before) << "no gear to replace";
    EXPECT_TRUE(fixture.mode().canClick);
    EXPECT_EQ(level.violationText(), "");
    EXPECT_TRUE(fixture.modeAlive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialBoardTest,
                         ::testing::Values(SpecialBoardCase{"Solid", 'S', false},
                                           SpecialBoardCase{"Frozen", 'F', true},
                                           SpecialBoardCase{"Mega", 'M', true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ReshuffleTest, SolidGearsWithAMoveAreNotReshuffled) {
    QuietBoard board;
    board.at(2, 2, "7kS").at(2, 3, "7kS").at(6, 6, "7kT");
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, board.picture()));
    EXPECT_FALSE(level.reshuffle()->needsReshuffling());
}

TEST_F(ReshuffleTest, AnEmptyIndexNeedsAReshuffle) {
    AssistedLevel level(engine, setupFor(LevelType::COLOR_MATCH, QuietBoard().picture()));
    level.holder().getMap().clear();
    EXPECT_TRUE(level.reshuffle()->needsReshuffling());
}

// ---- agreement with trying every swap
// -----------------------------------------------------------------------

// Quiet random boards of few keys (so that boards without a move occur): whenever the index proves a move,
// trying every swap finds one, and the suggestion made is itself a swap that stands.
TEST_F(ReshuffleTest, AMoveTheIndexProvesIsARealOneAndItsSuggestionStands) {
    for (LevelType type : {LevelType::COLOR_MATCH, LevelType::COLOR_AND_NUMBER_MATCH}) {
        SCOPED_TRACE(static_cast<int>(type));
        LevelFixture::Setup setup;
        setup.levelType = type;
        AssistedLevel level(engine, setup);
        auto& controller = level.level().controller();
        auto& board = *controller.getBoard();
        SuggestionLog log;
        level.holder().subscribeHints(&log, &SuggestionLog::receive);
        int withMove = 0;
        int quiet = 0;
        auto& random = engine::Engine::current().random();
        for (int round = 0; round < 60; ++round) {
            // Swap random gears around, as long as the board stays quiet.
            for (int i = 0; i < 40; ++i) {
                const int a = random.range(0, 64);
                const int b = random.range(0, 64);
                swapCells(board, a, b);
                if (groupOfThreeAt(board, a) || groupOfThreeAt(board, b)) {
                    swapCells(board, a, b);
                }
            }
            if (!isQuiet(board)) {
                continue;
            }
            ++quiet;
            log.suggestions.clear();
            if (level.reshuffle()->needsReshuffling()) {
                continue;
            }
            ++withMove;
            ASSERT_TRUE(ExhaustiveMoveSearch::hasMove(board, 3)) << "round " << round << "\n"
                                                                 << level.level().picture();
            ASSERT_EQ(log.suggestions.size(), 1u);
            const auto [a, b] = log.suggestions[0];
            const ExhaustiveMoveSearch::Swap swap{static_cast<int>(a.x), static_cast<int>(a.y),
                                                  static_cast<int>(b.x), static_cast<int>(b.y)};
            EXPECT_TRUE(ExhaustiveMoveSearch::stands(board, swap, 3))
                << "round " << round << ": (" << a.x << ", " << a.y << ") with (" << b.x << ", " << b.y
                << ")\n"
                << level.level().picture();
        }
        EXPECT_GT(quiet, 10);
        EXPECT_GT(withMove, 0);
        level.holder().unsubscribeHints(&log, &SuggestionLog::receive);
    }
}

}  // namespace
