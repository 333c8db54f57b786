/*
 * Plays the tile board through taps and checks the rules of a swap. The first tap selects a tile;
 * a second tap elsewhere swaps and clears if the selected sprite would join at least two equal
 * tiles there, and otherwise moves the selection. Most tests paint a pattern without groups first,
 * so that the cells they add are the sole cause of a match. Results of a clear are read right
 * after the tap, before the column refills.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Backend.h"
#include "tiledemo/GUIManager.h"
#include "tiledemo/TileBoardFixture.h"

namespace {

// Runs the check on several random boards by handing the parameter to the fixture as its seed.
class FirstFill : public TileBoardTest, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    FirstFill() : TileBoardTest(GetParam()) {}
};

TEST_P(FirstFill, NoTileStartsEqualToItsLeftOrLowerNeighbour) {
    const engine::Sprite* previous = nullptr;
    for (int x = 0; x < board().xSize; ++x) {
        for (int y = 0; y < board().ySize; ++y) {
            ASSERT_NE(at(x, y), nullptr);
            if (x > 0) {
                EXPECT_NE(at(x, y), at(x - 1, y)) << x << "," << y;
            }
            // The one before in creation order: the tile below, or the top of the previous column.
            EXPECT_NE(at(x, y), previous) << x << "," << y;
            // Not reset between columns, so the bottom tile of a column is compared with the top
            // tile of the one before.
            previous = at(x, y);
            // Names count up each column in turn: with 8 rows, cell (2,3) is 2 * 8 + 3 = 19.
            EXPECT_EQ(board().tileAt(x, y)->name(), std::to_string(x * board().ySize + y));
            // The result leaves out the tile it was asked of, so two others already make a group
            // of three.
            EXPECT_FALSE(tile(x, y).GetMatchingTiles()->size() >= 2) << "a fresh board has no group";
        }
    }
    const auto step = board().tileAt(1, 1)->position() - board().tileAt(0, 0)->position();
    EXPECT_NEAR(step.x, 0.64f, 1e-4f);
    EXPECT_NEAR(step.y, 0.64f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstFill, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

TEST_F(TileBoardTest, NeighboursAreFoundByRayAndEndAtTheEdge) {
    auto around = tile(0, 3).GetAllAdjacentTiles();  // up, down, left, right
    ASSERT_EQ(around.size(), 4u);
    EXPECT_EQ(around[0].get(), &tile(0, 4));
    EXPECT_EQ(around[1].get(), &tile(0, 2));
    // The entry is empty but still there, so the four directions keep their places in the list.
    EXPECT_FALSE(around[2]) << "nothing left of the first column";
    EXPECT_EQ(around[3].get(), &tile(1, 3));
}

// A tile selected elsewhere, and a tap on the cell that completes the shape.
struct Shape {
    const char* name;
    std::vector<std::pair<int, int>> partners;  // already showing the selected sprite
    std::pair<int, int> target;                 // the cell tapped second
};

class SwapClears : public TileBoardTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(SwapClears, TheWholeGroupAtOnce) {
    fillPattern();
    for (auto [x, y] : GetParam().partners) {
        set(x, y, 5);
    }
    set(7, 7, 5);  // the selected tile, far from the shape
    // The target's name and sprite name are copied before the taps, because the swap hands its
    // sprite to the selected tile and the clear then empties the cell.
    const auto [tx, ty] = GetParam().target;
    const std::string targetName = board().tileAt(tx, ty)->name();
    const std::string targetSprite = at(tx, ty)->name;
    // Drops lines from the scene's start, so the checks below see what these taps logged.
    test.log().clear();

    tapTile(7, 7);
    EXPECT_TRUE(tile(7, 7).selected());
    tapTile(tx, ty);

    // The partners and the target itself are empty, while the selected tile is not. For the row
    // that is 2 + 1 = 3. A tap steps just two frames, so no cell has been refilled yet.
    EXPECT_EQ(emptyCount(), static_cast<int>(GetParam().partners.size()) + 1);
    EXPECT_EQ(at(tx, ty), nullptr);
    for (auto [x, y] : GetParam().partners) {
        EXPECT_EQ(at(x, y), nullptr) << x << "," << y;
        const std::string partner = board().tileAt(x, y)->name();
        EXPECT_TRUE(test.log().contains(targetName + ", matched = " + partner)) << partner;
        EXPECT_TRUE(
            test.log().contains(targetName + " has render" + targetSprite + ", matched = " + partner));
    }
    EXPECT_EQ(at(7, 7)->name, targetSprite) << "the selected tile took the tapped tile's sprite";
    EXPECT_FALSE(tile(7, 7).selected());
    EXPECT_FALSE(Tile::previousSelected);

    // One sound for each stage, in order. The second tap must not add a select sound of its own.
    std::vector<std::string> sounds;
    for (const auto& played : test.engine().backend().audio().history()) {
        sounds.push_back(played.clip);
    }
    EXPECT_EQ(sounds, (std::vector<std::string>{"TileSelect", "TileSwap", "TileClear"}));

    // The counters say what the swap did: one move, ten points for each cleared tile.
    ASSERT_TRUE(GUIManager::instance);
    // The row clears 3 tiles for 30 points; the long L clears 5 for 50.
    const int cleared = static_cast<int>(GetParam().partners.size()) + 1;
    EXPECT_EQ(GUIManager::instance->getMoves(), 1);
    EXPECT_EQ(GUIManager::instance->getScore(), 10 * cleared);
    EXPECT_EQ(GUIManager::instance->scoreTxt->text, "Score: " + std::to_string(10 * cleared));
    EXPECT_EQ(GUIManager::instance->moveCounterTxt->text, "Moves: 1");

    // From here on, random new tiles may form groups of their own. The score can therefore grow,
    // but the moves must stay at 1 since the player did nothing more.
    ASSERT_TRUE(settle());
    EXPECT_GE(GUIManager::instance->getScore(), 10 * cleared) << "cascades add to the score";
    EXPECT_EQ(GUIManager::instance->getMoves(), 1);
}

// A group is joined by touching sides, not by straight lines. In the L shape, target (2,2) is the
// corner and no three tiles are in line. In the long L, (1,3) reaches (2,1) and (3,1) through the
// column below it. In the block, (4,4) touches the target only through its neighbours. The top row
// has no tiles above it to fall in.
INSTANTIATE_TEST_SUITE_P(Shapes, SwapClears,
                         ::testing::Values(Shape{"Row", {{2, 3}, {3, 3}}, {4, 3}},
                                           Shape{"LShape", {{2, 3}, {3, 2}}, {2, 2}},
                                           Shape{"LongL", {{1, 1}, {1, 2}, {2, 1}, {3, 1}}, {1, 3}},
                                           Shape{"Block", {{4, 4}, {5, 4}, {4, 5}}, {5, 5}},
                                           Shape{"TopRow", {{2, 7}, {3, 7}}, {4, 7}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TileBoardTest, BlockOfFourIsOneGroup) {
    fillPattern();
    for (auto [x, y] : std::vector<std::pair<int, int>>{{4, 4}, {5, 4}, {4, 5}, {5, 5}}) {
        set(x, y, 6);
    }
    // Asked of (4,4), so the other three are expected, each once, although (5,5) can be reached by
    // two ways.
    auto group = tile(4, 4).GetMatchingTiles();
    ASSERT_TRUE(group);
    std::vector<std::string> names;
    for (const auto& member : *group) {
        names.push_back(member->object().name());
    }
    // Sorted because the order of the search is not part of the rule. The names are 4 * 8 + 5 = 37
    // for (4,5), then 44 for (5,4) and 45 for (5,5).
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"37", "44", "45"}));
}

TEST_F(TileBoardTest, TapThatJoinsOnlyOneTileMovesTheSelection) {
    fillPattern();
    set(2, 3, 5);
    set(7, 7, 5);
    tapTile(7, 7);
    // Cell (2,2) lies just below the lone partner (2,3). A swap would join two tiles, one short of
    // a group.
    tapTile(2, 2);
    EXPECT_EQ(emptyCount(), 0);
    EXPECT_EQ(at(7, 7), sprite(5).get()) << "no swap";
    EXPECT_FALSE(tile(7, 7).selected());
    EXPECT_TRUE(tile(2, 2).selected());
    EXPECT_EQ(Tile::previousSelected.get(), &tile(2, 2));
    // The tint has to move along with the selection, so both tiles are checked.
    EXPECT_EQ(board().tileAt(2, 2)->getComponent<engine::SpriteRenderer>()->color, Tile::selectedColor);
    EXPECT_EQ(board().tileAt(7, 7)->getComponent<engine::SpriteRenderer>()->color, engine::Color::white());
}

// The selected tile gives its sprite away in the swap, so tiles that touch only it do not count.
TEST_F(TileBoardTest, GroupIsNotCountedThroughTheSelectedTile) {
    fillPattern();
    set(1, 0, 5);  // one equal tile left of the target
    set(3, 0, 5);  // the selected tile, right of the target...
    set(4, 0, 5);  // ...and its own partner
    tapTile(3, 0);
    // Cell (2,0) touches equal tiles on both sides, but (3,0) would lose its sprite in the swap.
    // That leaves (1,0) and (2,0), and (4,0) is cut off. Counting through (3,0) would wrongly find
    // three partners.
    tapTile(2, 0);
    EXPECT_EQ(emptyCount(), 0) << "a swap here would line up only two";
    EXPECT_EQ(at(3, 0), sprite(5).get());
    EXPECT_TRUE(tile(2, 0).selected());
}

TEST_F(TileBoardTest, TappingTheSelectedTileAgainDeselectsIt) {
    tapTile(3, 3);
    EXPECT_TRUE(tile(3, 3).selected());
    tapTile(3, 3);
    EXPECT_FALSE(tile(3, 3).selected());
    // With no tile remembered, the next tap would start a new selection and not a swap.
    EXPECT_FALSE(Tile::previousSelected);
}

TEST_F(TileBoardTest, TapsWhileAColumnShiftsAreIgnored) {
    fillPattern();
    set(2, 3, 5);
    set(3, 3, 5);
    set(7, 7, 5);
    tapTile(7, 7);
    tapTile(4, 3);
    // The clear and the shift do not start in the same frame, so the test waits for the shift
    // before it taps again.
    ASSERT_TRUE(test.stepUntil([this] { return board().IsShifting(); }, 10));
    tapTile(0, 0);
    EXPECT_FALSE(tile(0, 0).selected());
    // The swap already dropped the old selection, and the ignored tap must not leave a new one.
    EXPECT_FALSE(Tile::previousSelected);
    ASSERT_TRUE(settle());
}

TEST_F(TileBoardTest, RefillSlidesTheColumnDown) {
    fillPattern();
    // The pattern gives (4,4) sprite 1 and (4,3) sprite 3, so finding this pointer in (4,3) later
    // means that the tile moved down.
    const engine::Sprite* above = at(4, 4);
    set(7, 0, 5);
    set(2, 3, 5);
    set(3, 3, 5);
    tapTile(7, 0);
    tapTile(4, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(4, 3), above) << "the tile above fell into the cleared cell";
}

}  // namespace
