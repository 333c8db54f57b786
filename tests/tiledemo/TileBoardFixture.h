/*
 * Opens the tile demo's board scene for each test and gives short ways to read, paint and tap its
 * cells by column and row. A test usually paints a known board with fillPattern and set, taps
 * cells through the engine's input, then checks the sprites at once or after settle.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/TileDemoScenes.h"
#include "art/TileArt.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "support/TestEngine.h"
#include "tiledemo/BoardManager.h"
#include "tiledemo/Tile.h"

// The tile-swap demo's board scene, started as the player finds it.
class TileBoardTest : public ::testing::Test {
protected:
    // A fixed seed makes the first board and the refills repeat from run to run; a derived fixture
    // can pass another.
    explicit TileBoardTest(std::uint64_t seed = 3) : test(seed) {}

    void SetUp() override {
        app::registerTileDemoScenes(test.engine());
        app::openTileDemo(test.engine());
        // One step lets the scene start before the instance is checked; the helpers below read
        // through it unchecked.
        test.step();
        ASSERT_TRUE(BoardManager::instance);
    }

    BoardManager& board() { return *BoardManager::instance; }
    Tile& tile(int x, int y) { return *board().tileAt(x, y)->getComponent<Tile>(); }
    std::shared_ptr<const engine::Sprite> sprite(int index) {
        return test.engine().resources().sprite(app::tileSpriteName(index));
    }
    // Writes the picture straight into the renderer, so painting a cell starts no match search,
    // sound or score.
    void set(int x, int y, int index) {
        board().tileAt(x, y)->getComponent<engine::SpriteRenderer>()->sprite = sprite(index);
    }
    // Null means a cleared cell. Tests compare these pointers, so equal pictures have to be the
    // same sprite object.
    const engine::Sprite* at(int x, int y) { return tile(x, y).sprite(); }
    // Sprites 1 to 4 in a pattern where no two neighbours are equal; 5 and 6 are left for the test's shapes.
    void fillPattern() {
        // One step right changes the sum by 1 and one step up by 2, neither a multiple of 4. Cell
        // (0,0) gets 1, (1,0) gets 2 and (0,1) gets 3.
        for (int x = 0; x < board().xSize; ++x) {
            for (int y = 0; y < board().ySize; ++y) {
                set(x, y, (x + 2 * y) % 4 + 1);
            }
        }
    }
    void tapTile(int x, int y) { test.tap(board().tileAt(x, y)->position().xy()); }
    int emptyCount() {
        int empty = 0;
        for (int x = 0; x < board().xSize; ++x) {
            for (int y = 0; y < board().ySize; ++y) {
                empty += at(x, y) == nullptr ? 1 : 0;
            }
        }
        return empty;
    }
    // Steps until the board has refilled and stopped moving.
    bool settle() {
        // A refill can form a new group and clear again, so one quiet moment is not enough. After
        // it come 30 more frames and a second count; the comma drops the step's empty result and
        // keeps that count.
        return test.stepUntil([this] { return emptyCount() == 0 && !board().IsShifting(); }, 600) &&
               (test.stepSeconds(0.5f), emptyCount() == 0);
    }

    testing_support::TestEngine test;
};
