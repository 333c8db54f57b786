/*
 * Lays out the grid at start and later refills the cells that Tile empties. An empty cell is a
 * tile object whose sprite is null: the objects stay in place and only sprites move between them.
 * Tile starts FindNullTiles after clearing a group; that runs ShiftTilesDown column by column and
 * then has the tiles clear any new groups, which can start it again. isShifting_ is set during a
 * slide, and Tile ignores touches while it is.
 */
#include "tiledemo/BoardManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "tiledemo/Tile.h"

namespace {

// Works on its own copy, so characters stays complete. A null excluded, as for a missing
// neighbour, removes nothing.
std::vector<std::shared_ptr<const engine::Sprite>> without(
    std::vector<std::shared_ptr<const engine::Sprite>> sprites, const engine::Sprite* excluded) {
    if (excluded != nullptr) {
        std::erase_if(sprites, [excluded](const auto& sprite) { return sprite.get() == excluded; });
    }
    return sprites;
}

}  // namespace

void BoardManager::onStart() {
    instance = ref<BoardManager>();
    // The grid's spacing is the size of the tile's sprite, measured on a probe that is removed at once.
    float width = 0;
    float height = 0;
    if (auto probe = engine::Engine::current().resources().instantiate(tile)) {
        if (auto renderer = probe->getComponent<engine::SpriteRenderer>(); renderer && renderer->sprite) {
            const engine::Vec2 size = renderer->sprite->sizeInUnits();
            const engine::Vec3 scale = probe->worldScale();
            // The world scale counts too: a sprite 2 units wide at scale 0.5 gives a spacing of 1.
            // Without a sprite to measure, both spacings stay 0 and the tiles lie on top of each
            // other.
            width = size.x * scale.x;
            height = size.y * scale.y;
        }
        probe->destroy();
    }
    CreateBoard(width, height);
}

void BoardManager::CreateBoard(float xOffset, float yOffset) {
    auto& resources = engine::Engine::current().resources();
    if (characters.empty()) {
        engine::logError("BoardManager: no tile sprites (characters) are set; the board stays empty");
    }
    // A negative size would turn into a huge number in the cast, so it is raised to 0 first. The
    // cells start as empty references, which tileAt reports as absent.
    tiles.assign(static_cast<std::size_t>(std::max(xSize, 0)),
                 std::vector<engine::Ref<engine::SceneObject>>(static_cast<std::size_t>(std::max(ySize, 0))));
    const engine::Vec3 start = object().position();
    // Holds, for each row, the sprite placed in the column before. For the first column the
    // entries are null and exclude nothing.
    std::vector<const engine::Sprite*> previousLeft(static_cast<std::size_t>(std::max(ySize, 0)), nullptr);
    const engine::Sprite* previousBelow = nullptr;
    int counter = 0;
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            auto newTile = resources.instantiate(tile, &object());
            if (!newTile) {
                return;
            }
            newTile->setPosition(
                {start.x + static_cast<float>(x) * xOffset, start.y + static_cast<float>(y) * yOffset, 0});
            // Columns are filled one after the other from the bottom, so the name is x * ySize +
            // y: with ySize 8, the tile at column 2, row 3 is called "19".
            newTile->setName(std::to_string(counter));
            tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = newTile;

            // Differing from the left and the lower neighbour is enough: the right and upper ones
            // are placed later and do the same check against this tile. A board built this way
            // starts without groups.
            auto candidates =
                without(without(characters, previousLeft[static_cast<std::size_t>(y)]), previousBelow);
            auto sprite = pick(candidates);
            setSpriteAt(x, y, sprite);
            previousLeft[static_cast<std::size_t>(y)] = sprite.get();
            previousBelow = sprite.get();
            ++counter;
        }
    }
}

engine::Routine BoardManager::FindNullTiles() {
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            if (tileAt(x, y) && spriteAt(x, y) == nullptr) {
                // Runs the column's slide to its end before looking at the next column.
                auto shift = ShiftTilesDown(x, y, kShiftDelay);
                // The slide is driven by hand: each resume runs it to its next wait, and that wait
                // is then awaited here as this routine's own.
                for (shift.resume(); !shift.done(); shift.resume()) {
                    // Named, not a temporary of the co_await: g++ 12 may destroy such temporaries twice.
                    engine::wait::Awaiter forwarded{std::move(shift.promise().wait)};
                    co_await forwarded;
                }
                // An exception inside the slide is kept in its promise and would go unnoticed
                // unless passed on from here.
                if (shift.promise().error) {
                    std::rethrow_exception(shift.promise().error);
                }
                // The slide handles everything from this lowest empty cell to the top, so the rest
                // of the column needs no scan.
                break;
            }
        }
    }
    // The slide may have lined up new groups: clear them too, each starting its own refill.
    for (int x = 0; x < xSize; ++x) {
        for (int y = 0; y < ySize; ++y) {
            if (auto target = tileAt(x, y)) {
                if (auto tileComponent = target->getComponent<Tile>()) {
                    tileComponent->ClearAllMatches(tileComponent->GetMatchingTiles(), true);
                }
            }
        }
    }
}

// Takes one step for each empty cell from yStart up; a step moves each sprite in that range down
// one row and puts a new one on top. With rows A, empty, empty, B, C from the bottom and yStart 1,
// the first step gives A, empty, B, C, D and the second A, B, C, D, E.
engine::Routine BoardManager::ShiftTilesDown(int x, int yStart, float shiftDelay) {
    isShifting_ = true;
    std::vector<int> run;
    int nullCount = 0;
    for (int y = yStart; y < ySize; ++y) {
        run.push_back(y);
        if (spriteAt(x, y) == nullptr) {
            ++nullCount;
        }
    }
    for (int i = 0; i < nullCount; ++i) {
        co_await engine::wait::seconds(shiftDelay);
        for (std::size_t k = 0; k + 1 < run.size(); ++k) {
            const auto above = tileAt(x, run[k + 1]);
            std::shared_ptr<const engine::Sprite> sprite;
            if (above) {
                if (auto renderer = above->getComponent<engine::SpriteRenderer>()) {
                    sprite = renderer->sprite;
                }
            }
            setSpriteAt(x, run[k], std::move(sprite));
        }
        if (!run.empty()) {
            // Drawn after the row above has moved down, so that GetNewSprite compares with the
            // sprite that now lies below the top cell.
            setSpriteAt(x, run.back(), GetNewSprite(x, ySize - 1));
        }
    }
    isShifting_ = false;
}

std::shared_ptr<const engine::Sprite> BoardManager::GetNewSprite(int x, int y) {
    auto candidates = characters;
    if (x > 0) {
        candidates = without(std::move(candidates), spriteAt(x - 1, y));
    }
    if (x < xSize - 1) {
        candidates = without(std::move(candidates), spriteAt(x + 1, y));
    }
    if (y > 0) {
        candidates = without(std::move(candidates), spriteAt(x, y - 1));
    }
    return pick(candidates);
}

engine::Ref<engine::SceneObject> BoardManager::tileAt(int x, int y) const {
    // Checked against the stored grid, not xSize and ySize, so a call before the board is built
    // gets an absent tile.
    if (x < 0 || y < 0 || x >= static_cast<int>(tiles.size()) ||
        y >= static_cast<int>(tiles[static_cast<std::size_t>(x)].size())) {
        return {};
    }
    return tiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
}

// Null means either an empty cell or no tile at all; FindNullTiles asks tileAt first to tell them
// apart.
const engine::Sprite* BoardManager::spriteAt(int x, int y) const {
    if (auto target = tileAt(x, y)) {
        if (auto renderer = target->getComponent<engine::SpriteRenderer>()) {
            return renderer->sprite.get();
        }
    }
    return nullptr;
}

void BoardManager::setSpriteAt(int x, int y, std::shared_ptr<const engine::Sprite> sprite) {
    if (auto target = tileAt(x, y)) {
        if (auto renderer = target->getComponent<engine::SpriteRenderer>()) {
            renderer->sprite = std::move(sprite);
        }
    }
}

std::shared_ptr<const engine::Sprite> BoardManager::pick(
    const std::vector<std::shared_ptr<const engine::Sprite>>& candidates) {
    if (candidates.empty()) {
        // With no characters at all CreateBoard has already logged the cause, so this message is
        // kept for a list that is merely too short.
        if (!characters.empty()) {
            engine::logError("BoardManager: too few tile sprites (characters) to keep neighbours apart");
        }
        return nullptr;
    }
    const int index = engine::Engine::current().random().range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}
