/*
 * Checks a gear's behaviour on small boards: neighbour lookup, group walks, random construction,
 * removal, match rules, hash keys, setters and falling. Board tests follow one path: a TestEngine
 * is built, a BoardScene is built on it, a text picture is loaded, and gears are fetched by row
 * and column. Pictures are written top row first while row 0 is the bottom row, so in a three-row
 * picture the last line holds row 0. Effects outside the gear are read from the scene's mode
 * (score, shifted gears) and the engine's log. Views animate over frames, so their final state is
 * read after settle().
 */
#include <gtest/gtest.h>

#include <set>

#include "board/Gear.h"
#include "board/GearMatch.h"
#include "board/GearView.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "levels/LevelManager.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

// Keeps the order of the list, so comparing the result checks the walking order as well as the
// members. Each entry is dereferenced, so the list must hold no null gear.
std::vector<std::string> cellsOf(const std::vector<std::shared_ptr<Gear>>& gears) {
    std::vector<std::string> cells;
    for (const auto& gear : gears) {
        cells.push_back(std::to_string(gear->getRow()) + "," + std::to_string(gear->getColumn()));
    }
    return cells;
}

using Cells = std::vector<std::string>;

TEST(GearNeighbours, CornersHaveTwoAndTheOrderIsUpRightDownLeft) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "4r 5r 6r\n"
                   "7r 8r 9r\n"));
    // Row 0, column 0 is the bottom left cell, the 7r of the last line. It has a gear above (index
    // 0) and to the right (1), and nothing below (2) or to the left (3).
    auto corner = scene.gear(0, 0);
    EXPECT_NE(corner->getGear(0), nullptr);
    EXPECT_NE(corner->getGear(1), nullptr);
    EXPECT_EQ(corner->getGear(2), nullptr);
    EXPECT_EQ(corner->getGear(3), nullptr);
    auto top = scene.gear(2, 2);
    EXPECT_EQ(top->getGear(0), nullptr);
    EXPECT_EQ(top->getGear(1), nullptr);
    EXPECT_NE(top->getGear(2), nullptr);
    EXPECT_NE(top->getGear(3), nullptr);
    EXPECT_EQ(cellsOf(scene.gear(1, 1)->getAdjacentGears()), (Cells{"2,1", "1,2", "0,1", "1,0"}));
    // Directions run from 0 to 3; an index past them gives null.
    EXPECT_EQ(scene.gear(1, 1)->getGear(4), nullptr);
}

TEST(GearNeighbours, FrozenNeighboursAreLeftOutAndEmptyCellsSkipped) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2rF 3r\n"
                   "4r 5r  .\n"
                   "7r 8r 9r\n"));
    // Despite its name, the call returns the neighbours that are not frozen: the 2rF at 2,1 is
    // missing. The empty cell at 1,2 yields no entry in either list, while getAdjacentGears()
    // keeps the frozen gear.
    EXPECT_EQ(cellsOf(scene.gear(1, 1)->getAdjacentFrozenGears()), (Cells{"0,1", "1,0"}));
    EXPECT_EQ(cellsOf(scene.gear(1, 1)->getAdjacentGears()), (Cells{"2,1", "0,1", "1,0"}));
}

// The walks' rules are the board model's (tests/boardmodel); here, that a gear's walks hand back the gears
// of the board, in walking order, with the run and the lines alongside.
TEST(GearTraverse, GivesTheBoardsGearsInWalkingOrder) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::COLOR_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "1r 2g 3r\n"
                   "1r 2rF 3r\n"));
    std::vector<std::shared_ptr<Gear>> group;
    scene.gear(0, 0)->traverse(group);
    // The walk goes deep before it goes wide, trying up, right, down, left at each gear. From 0,0
    // it climbs the left column, crosses the top row and comes down on the right. It ends at 0,2,
    // because the frozen 0,1 is not pulled in and the green centre does not match.
    EXPECT_EQ(cellsOf(group), (Cells{"0,0", "1,0", "2,0", "2,1", "2,2", "1,2", "0,2"}));
    EXPECT_EQ(group.front(), scene.gear(0, 0));
    const auto again = group;
    // The group doubles as the record of visited gears, so a second walk into the same list adds
    // nothing. A caller who wants a fresh walk must pass an empty list.
    scene.gear(0, 0)->traverse(group);
    EXPECT_EQ(group, again) << "a gear already listed is not walked again";

    std::vector<std::shared_ptr<Gear>> fromFrozen;
    // A frozen gear can start a walk although no walk pulls it in. Its upper neighbour is green,
    // so the walk goes right first and circles the board the other way round.
    scene.gear(0, 1)->traverse(fromFrozen);
    EXPECT_EQ(cellsOf(fromFrozen), (Cells{"0,1", "0,2", "1,2", "2,2", "2,1", "2,0", "1,0", "0,0"}));
}

TEST(GearTraverseOptimised, FillsTheGroupAndTheRunOfIdenticalGears) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "5g 6g 7g\n"
                   "3r 3r 3b\n"));
    std::vector<std::shared_ptr<Gear>> matched;
    std::vector<std::shared_ptr<Gear>> pure;
    scene.gear(0, 0)->traverseOptimised(matched, pure);
    // The three threes match by number, but the last is blue, so the group does not count as a run
    // of identical gears and the second list stays empty.
    EXPECT_EQ(cellsOf(matched), (Cells{"0,0", "0,1", "0,2"}));
    EXPECT_TRUE(pure.empty());
    // Only the first list is cleared; the second is still empty from the walk before, so its
    // content below comes from this walk alone. A gear without matching neighbours ends up in both
    // lists.
    matched.clear();
    scene.gear(1, 0)->traverseOptimised(matched, pure);
    EXPECT_EQ(cellsOf(matched), (Cells{"1,0"}));
    EXPECT_EQ(cellsOf(pure), (Cells{"1,0"}));
}

TEST(GearTraverseWithCount, AnLShapeRecordsItsRowAndColumnOnce) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "3g 6g 7g\n"
                   "3r 3b 5b\n"));
    // The pool holds the gears still to be visited, and the walk takes out those it reaches, so an
    // empty pool afterwards means the whole L was connected. Row 0 and column 0 each hold two of
    // its gears and are recorded; row 1 and column 1 hold one each and are not.
    std::vector<std::shared_ptr<Gear>> pool{scene.gear(0, 0), scene.gear(0, 1), scene.gear(1, 0)};
    std::set<int> rows;
    std::set<int> columns;
    scene.gear(0, 0)->traverseWithCount(pool, rows, columns);
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(rows, (std::set<int>{0}));
    EXPECT_EQ(columns, (std::set<int>{0}));
}

TEST(GearConstruction, RandomNumberAndColourOrTheGivenSprite) {
    TestEngine engine;
    BoardScene scene(engine);
    std::set<int> numbers;
    std::set<int> sprites;
    // Passing -1 and a null sprite asks for random values. With 300 draws a given digit is missed
    // with a chance of 0.9 to the power 300, so the sets below can demand each digit from 0 to 9
    // and each sprite from 1 to 9.
    for (int i = 0; i < 300; ++i) {
        auto gear = Gear::create(scene.controller().ref<BoardController>(), -1, nullptr);
        numbers.insert(gear->getNumber());
        sprites.insert(gear->getSpriteIndex());
        EXPECT_EQ(gear->getSprite()->name, "Gears/" + std::to_string(gear->getSpriteIndex()));
    }
    EXPECT_EQ(numbers, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(sprites, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    auto named = std::make_shared<engine::Sprite>();
    // The index is read from the sprite's name, with or without the "Gears/" prefix. A name that
    // does not end in a number gives 0, which lies outside the random range of 1 to 9.
    named->name = "6";
    auto six = Gear::create(scene.controller().ref<BoardController>(), 4, named);
    EXPECT_EQ(six->getSpriteIndex(), 6);
    EXPECT_EQ(six->getNumber(), 4);
    EXPECT_EQ(six->getGearType(), GearType::NORMAL_GEAR);
    EXPECT_EQ(six->getRow(), 0);
    EXPECT_FALSE(six->getGearView());
    auto odd = std::make_shared<engine::Sprite>();
    odd->name = "Gears/bolt";
    EXPECT_EQ(Gear::create(scene.controller().ref<BoardController>(), 1, odd)->getSpriteIndex(), 0);
}

TEST(GearConstruction, DrawsTheNumberBeforeTheColour) {
    TestEngine engine(42);
    // A second generator with the same seed predicts the gear's draws. This holds only while
    // building the scene draws nothing from the engine's generator, and swapping the two draws in
    // the gear would change the boards a seed produces.
    engine::Random replay(42);
    BoardScene scene(engine);
    auto gear = Gear::create(scene.controller().ref<BoardController>(), -1, nullptr);
    const int number = replay.range(0, 10);
    const int sprite = replay.range(1, 10);
    EXPECT_EQ(gear->getNumber(), number);
    EXPECT_EQ(gear->getSpriteIndex(), sprite);
}

TEST(GearRemoval, ScoresUnlessNoMovesAreLeftAndTheViewShrinksAway) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "1g 2g 3g\n"
                   "4r 5b 6y\n"));
    auto quiet = scene.gear(0, 0);
    auto scored = scene.gear(0, 1);
    // The flag says that no moves are left; with it set the removal adds no points, without it the
    // gear adds 10.
    quiet->onDestroyed(true);
    EXPECT_EQ(scene.mode().score, 0);
    scored->onDestroyed(false);
    EXPECT_EQ(scene.mode().score, 10);
    EXPECT_TRUE(quiet->getGearView()->isRemoving());
    EXPECT_TRUE(scene.settle());
    // A view handle turns false once its object is destroyed, so the gears stay usable after their
    // views are gone.
    EXPECT_FALSE(quiet->getGearView());
    EXPECT_FALSE(scored->getGearView());
    EXPECT_TRUE(scene.gear(0, 2)->getGearView());
}

TEST(GearCompare, NearerFirstAndEqualDistancesNeverCompareEqual) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "1g 2g 3g\n"
                   "4r 5b 6y\n"));
    auto centre = scene.gear(1, 1);
    // From the centre, 0,1 is at distance 1 and 0,0 at about 1.41, so the first argument is nearer
    // and the result is -1. For the tie between 0,1 and 1,0 both argument orders give 1, so 0
    // never signals a tie here.
    EXPECT_EQ(centre->Compare(scene.gear(0, 1), scene.gear(0, 0)), -1);
    EXPECT_EQ(centre->Compare(scene.gear(0, 0), scene.gear(0, 1)), 1);
    EXPECT_EQ(centre->Compare(scene.gear(0, 1), scene.gear(1, 0)), 1);
    EXPECT_EQ(centre->Compare(scene.gear(1, 0), scene.gear(0, 1)), 1);
    // Two rows and one column apart: the distance is the root of 4 + 1, the difference is 2 + 1 =
    // 3.
    EXPECT_FLOAT_EQ(scene.gear(0, 0)->getDistance(*scene.gear(2, 1)), std::sqrt(5.0f));
    EXPECT_EQ(scene.gear(0, 0)->getDiff(*scene.gear(2, 1)), 3);
}

TEST(GearMatchRules, BaseGearMatchesEverythingAndSaysSo) {
    TestEngine engine;
    BoardScene scene(engine);
    auto a = Gear::create(scene.controller().ref<BoardController>(), 1, nullptr);
    auto b = Gear::create(scene.controller().ref<BoardController>(), 2, nullptr);
    EXPECT_TRUE(a->doesMatch(*b));
    EXPECT_TRUE(engine.log().contains("base match"));
}

struct MatchCase {
    const char* name;
    LevelType levelType;
    const char* gear;   // the gear whose rule is asked
    const char* other;  // the neighbour it is asked about
    bool matches;
};

class GearMatchTable : public testing::TestWithParam<MatchCase> {};

TEST_P(GearMatchTable, FollowsTheKindAndTheLevelType) {
    TestEngine engine;
    const auto& param = GetParam();
    BoardScene scene(engine, param.levelType);
    auto gear = scene.makeGear(param.gear);
    auto other = scene.makeGear(param.other);
    EXPECT_EQ(gear->doesMatch(*other), param.matches);
}

// The rule belongs to the gear that is asked, so matching is not symmetric: a frozen 3 refuses a
// normal 3, yet a normal 3 accepts a frozen one. Solid, timer and both change gears follow the
// level type like ordinary gears.
INSTANTIATE_TEST_SUITE_P(
    Rules, GearMatchTable,
    testing::Values(
        MatchCase{"NumberSameNumber", LevelType::NUMBER_MATCH, "3r", "3b", true},
        MatchCase{"NumberOtherNumber", LevelType::NUMBER_MATCH, "3r", "4r", false},
        MatchCase{"ColourSameSprite", LevelType::COLOR_MATCH, "3r", "5r", true},
        MatchCase{"ColourOtherSprite", LevelType::COLOR_MATCH, "3r", "3b", false},
        MatchCase{"BothSame", LevelType::COLOR_AND_NUMBER_MATCH, "3r", "3r", true},
        MatchCase{"BothNumberOnly", LevelType::COLOR_AND_NUMBER_MATCH, "3r", "3b", false},
        MatchCase{"SolidOnNumberLevel", LevelType::NUMBER_MATCH, "3rS", "3b", true},
        MatchCase{"TimerOnColourLevel", LevelType::COLOR_MATCH, "3rT", "7r", true},
        MatchCase{"TimerOnColourLevelOtherSprite", LevelType::COLOR_MATCH, "3rT", "3b", false},
        MatchCase{"NumberChangeOnBothLevel", LevelType::COLOR_AND_NUMBER_MATCH, "3rN", "3r", true},
        MatchCase{"ColourChangeOnBothLevel", LevelType::COLOR_AND_NUMBER_MATCH, "3rC", "3b", false},
        MatchCase{"FrozenNever", LevelType::NUMBER_MATCH, "3rF", "3r", false},
        MatchCase{"MegaNever", LevelType::NUMBER_MATCH, "3rM", "3r", false},
        MatchCase{"NormalMatchesFrozenByItsOwnRule", LevelType::NUMBER_MATCH, "3r", "3bF", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// An absent value and an empty list differ: frozen and mega gears give no keys at all, while a
// solid gear on an unknown level type gives a list with nothing in it.
struct KeyCase {
    const char* name;
    LevelType levelType;
    const char* gear;
    std::optional<std::vector<std::string>> keys;
};

class GearKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(GearKeys, FollowTheKindAndTheLevelType) {
    TestEngine engine;
    const auto& param = GetParam();
    BoardScene scene(engine, param.levelType);
    EXPECT_EQ(scene.makeGear(param.gear)->hashCode(), param.keys);
}

using Keys = std::vector<std::string>;

// On a level matching both, the expected keys read as ten times the number followed by the sprite
// index: 4k gives 40 and 7, "407", while 0k gives 0 and 7, "07".
INSTANTIATE_TEST_SUITE_P(
    Kinds, GearKeys,
    testing::Values(KeyCase{"NumberGear", LevelType::NUMBER_MATCH, "7g", Keys{"7"}},
                    KeyCase{"ColorGear", LevelType::COLOR_MATCH, "7y", Keys{"3"}},
                    KeyCase{"BothGear", LevelType::COLOR_AND_NUMBER_MATCH, "4k", Keys{"407"}},
                    KeyCase{"BothGearNumberZero", LevelType::COLOR_AND_NUMBER_MATCH, "0k", Keys{"07"}},
                    KeyCase{"SolidOnNumberLevel", LevelType::NUMBER_MATCH, "4kS", Keys{"4"}},
                    KeyCase{"TimerOnColourLevel", LevelType::COLOR_MATCH, "4kT", Keys{"7"}},
                    KeyCase{"NumberChangeOnBothLevel", LevelType::COLOR_AND_NUMBER_MATCH, "9oN", Keys{"909"}},
                    KeyCase{"ColourChangeOnNumberLevel", LevelType::NUMBER_MATCH, "2bC", Keys{"2"}},
                    KeyCase{"SolidOnUnknownLevelType", static_cast<LevelType>(5), "2bS", Keys{}},
                    KeyCase{"Frozen", LevelType::NUMBER_MATCH, "2bF", std::nullopt},
                    KeyCase{"Mega", LevelType::NUMBER_MATCH, "2bM", std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(GearKeys, AFrozenGearSaysItWasAsked) {
    TestEngine engine;
    BoardScene scene(engine);
    EXPECT_FALSE(scene.makeGear("2bF")->hashCode());
    EXPECT_TRUE(engine.log().contains(" calling for frozen gear"));
}

TEST(GearMatch, AnUnknownLevelTypeMatchesNothing) {
    TestEngine engine;
    BoardScene scene(engine, static_cast<LevelType>(7));
    auto solid = scene.makeGear("3rS");
    auto same = scene.makeGear("3rT");
    EXPECT_FALSE(GearMatch::doesMatch(*solid, *same));
    EXPECT_FALSE(solid->doesMatch(*same));
    // The mega gear check does not depend on the level type: the two gears share number and
    // sprite, and it accepts them where the ordinary rule refuses.
    EXPECT_TRUE(solid->doesMatchForMegaGear(*same));
}

TEST(GearSetters, ChangeOnlyTheirFieldNotTheView) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::COLOR_MATCH);
    auto gear = scene.makeGear("3r");
    auto view = gear->getGearView();
    gear->setNumber(8);
    gear->setSprite(engine.engine().resources().sprite("Gears/5"));
    EXPECT_EQ(gear->getNumber(), 8);
    // The sprite index was fixed when the gear was made from sprite 1 and stays 1 after
    // setSprite(). The view likewise keeps showing the old number and sprite until something else
    // updates it.
    EXPECT_EQ(gear->getSpriteIndex(), 1);
    EXPECT_EQ(view->gearNumber->text, "3");
    EXPECT_EQ(view->renderer()->sprite->name, "Gears/1");
}

TEST(GearShift, MovesTheGearDownInTheGridAndSlidesItsView) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 3);
    ASSERT_TRUE(
        scene.load("1r 2r 3r\n"
                   "4g .  6g\n"
                   "7b .  9b\n"));
    auto falling = scene.gear(2, 1);
    // The grid and the view's name change at once, from 2,1 to 0,1; the view itself is still
    // sliding. The mode hears of the landing only when the slide ends, hence settle() before the
    // checks on shifted and height.
    falling->shiftDown(2);
    EXPECT_EQ(scene.picture(),
              "1r . 3r\n"
              "4g . 6g\n"
              "7b 2r 9b\n");
    EXPECT_EQ(scene.gear(0, 1), falling);
    EXPECT_EQ(scene.gear(2, 1), nullptr);
    EXPECT_EQ(falling->getGearView()->object().name(), "0,1");
    ASSERT_TRUE(scene.settle());
    EXPECT_EQ(scene.mode().shifted, std::vector<std::shared_ptr<Gear>>{falling});
    EXPECT_NEAR(falling->getGearView()->object().position().y, -2.54f, 1e-4f);
}

}  // namespace
