/*
 * Turns touches into swaps and clears groups of equal sprites. A first touch selects a tile; a
 * touch on another one swaps the two sprites if the selected sprite would complete a group there,
 * and otherwise moves the selection. previousSelected is shared between the tiles.
 * GetMatchingTiles finds a group by walking from neighbour to neighbour, and ClearAllMatches
 * empties it, reports the score to GUIManager and can start the refill in BoardManager.
 */
#include "tiledemo/Tile.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Raycast.h"
#include "engine/SceneObject.h"
#include "tiledemo/BoardManager.h"
#include "tiledemo/GUIManager.h"
#include "tiledemo/SFXManager.h"

namespace {

const std::vector<engine::Vec2> kHorizontal{{-1, 0}, {1, 0}};
const std::vector<engine::Vec2> kVertical{{0, 1}, {0, -1}};

const std::vector<engine::Vec2>& perpendicular(engine::Vec2 direction) {
    return direction.x != 0 ? kVertical : kHorizontal;
}

void play(SFXManager::Clip clip) {
    if (auto* sfx = SFXManager::instance.get()) {
        sfx->PlaySFX(clip);
    }
}

}  // namespace

// One group search: the tiles collected so far, each once.
struct Tile::Search {
    // Where the search began. It is not put into found, so a group has one tile more than the
    // list.
    const Tile* origin;
    const engine::Sprite* sprite;
    // A line ends at this tile as if the board ended there; null leaves none out.
    const Tile* leftOut;
    std::vector<engine::Ref<Tile>>& found;
    // Keeps a tile from being listed twice and the recursion in collect from going in circles.
    std::set<const Tile*> collected;
};

void Tile::onCreate() {
    render = object().getComponent<engine::SpriteRenderer>();
}

const engine::Sprite* Tile::sprite() const {
    const auto* renderer = render.get();
    return renderer != nullptr ? renderer->sprite.get() : nullptr;
}

void Tile::setSprite(std::shared_ptr<const engine::Sprite> sprite) {
    if (auto* renderer = render.get()) {
        renderer->sprite = std::move(sprite);
    }
}

void Tile::Select() {
    isSelected = true;
    if (auto* renderer = render.get()) {
        renderer->color = selectedColor;
    }
    previousSelected = ref<Tile>();
    play(SFXManager::Clip::Select);
}

void Tile::Deselect() {
    isSelected = false;
    if (auto* renderer = render.get()) {
        renderer->color = engine::Color::white();
    }
    previousSelected.reset();
}

void Tile::onTouchDown() {
    auto* board = BoardManager::instance.get();
    // During a slide the sprites are still moving between tiles, so a swap would work on a board
    // that is about to change.
    if (sprite() == nullptr || (board != nullptr && board->IsShifting())) {
        return;
    }
    if (isSelected) {
        Deselect();
        return;
    }
    Tile* previous = previousSelected.get();
    if (previous == nullptr) {
        Select();
        return;
    }
    // The group this place would join with the selected tile's sprite. The selected tile gives that sprite
    // away in the swap, so a group is not counted through it.
    auto group = GetMatchingTiles(previous->sprite(), previous).value_or(std::vector<engine::Ref<Tile>>{});
    DebugMatchingTiles(group);
    std::erase_if(group, [previous](const engine::Ref<Tile>& tile) { return tile.get() == previous; });
    // Two others plus this tile make the smallest group, three. Only the group at the touched tile
    // decides; one that the other sprite would form at the selected tile does not start a swap by
    // itself.
    if (group.size() >= 2 && previous->render) {
        SwapSprite(*previous->render);
        if (auto* counters = GUIManager::instance.get()) {
            counters->countMove();
        }
        // The sprite that moved to the selected tile may complete a group there as well. It is
        // cleared without a refill, because the refill started by the second call scans the whole
        // board and covers both groups.
        previous->ClearAllMatches(previous->GetMatchingTiles(), false);
        previous->Deselect();
        ClearAllMatches(group, true);
    } else {
        previous->Deselect();
        Select();
    }
}

void Tile::SwapSprite(engine::SpriteRenderer& render2) {
    auto* own = render.get();
    // Equal sprites would change nothing, so there is no swap and no sound.
    if (own == nullptr || own->sprite == render2.sprite) {
        return;
    }
    std::swap(own->sprite, render2.sprite);
    play(SFXManager::Clip::Swap);
}

// Finds the neighbour with a ray from this tile's position, not through the board's grid. The
// result is empty when nothing is hit or the object hit has no Tile.
engine::Ref<Tile> Tile::GetAdjacent(engine::Vec2 castDir) const {
    auto hit = engine::raycast(world(), object().position().xy(), castDir);
    if (!hit) {
        return {};
    }
    return hit->object().getComponent<Tile>();
}

// Keeps an empty entry where a neighbour is missing, so the entries stay in the order of
// adjacentDirections.
std::vector<engine::Ref<Tile>> Tile::GetAllAdjacentTiles() const {
    std::vector<engine::Ref<Tile>> adjacent;
    for (engine::Vec2 direction : adjacentDirections) {
        adjacent.push_back(GetAdjacent(direction));
    }
    return adjacent;
}

std::vector<const engine::Sprite*> Tile::GetAllAdjacentTilesSprites() const {
    std::vector<const engine::Sprite*> sprites;
    for (const auto& tile : GetAllAdjacentTiles()) {
        if (const Tile* neighbour = tile.get()) {
            sprites.push_back(neighbour->sprite());
        }
    }
    return sprites;
}

// Missing neighbours are left out, but emptied ones are listed with a null sprite, so passing null
// counts the empty neighbours.
int Tile::SimilarAdjacentTilesCount(const engine::Sprite* spriteToCheck) const {
    const auto sprites = GetAllAdjacentTilesSprites();
    return static_cast<int>(std::count(sprites.begin(), sprites.end(), spriteToCheck));
}

// Lists the tiles from the next one on, without this tile, and stops at the first gap, other
// sprite or leftOut.
std::vector<engine::Ref<Tile>> Tile::followLine(engine::Vec2 castDir, const engine::Sprite* spriteToCheck,
                                                const Tile* leftOut) const {
    std::vector<engine::Ref<Tile>> line;
    for (auto next = GetAdjacent(castDir); next && next.get() != leftOut && next->sprite() == spriteToCheck;
         next = next->GetAdjacent(castDir)) {
        line.push_back(next);
    }
    return line;
}

std::vector<engine::Ref<Tile>> Tile::FindMatch(engine::Vec2 castDir,
                                               const engine::Sprite* spriteToCheck) const {
    return followLine(castDir, spriteToCheck, nullptr);
}

// followLine has already walked the whole line in one direction, so from each new tile only the
// crossing directions remain. The group may therefore bend: with equal sprites at (2,2), (3,2) and
// (3,3), a search from (2,2) finds (3,2) to the right and from there (3,3) above.
void Tile::collect(const std::vector<engine::Vec2>& paths, Search& search) const {
    for (engine::Vec2 direction : paths) {
        for (const auto& tile : followLine(direction, search.sprite, search.leftOut)) {
            const Tile* found = tile.get();
            if (found == search.origin || !search.collected.insert(found).second) {
                continue;
            }
            search.found.push_back(tile);
            found->collect(perpendicular(direction), search);
        }
    }
}

// Adds to matchingTiles and changes no sprite. Tiles already in the list are marked as collected
// first, so they are neither added again nor searched from.
void Tile::ClearMatch(const std::vector<engine::Vec2>& paths, const engine::Sprite* spriteToCheck,
                      std::vector<engine::Ref<Tile>>& matchingTiles) const {
    Search search{this, spriteToCheck, nullptr, matchingTiles, {}};
    for (const auto& tile : matchingTiles) {
        search.collected.insert(tile.get());
    }
    collect(paths, search);
}

// Gives the group without this tile itself, or no value when this tile is empty. A null
// spriteToCheck means the tile's own sprite; another one asks which group this place would have
// after a swap.
std::optional<std::vector<engine::Ref<Tile>>> Tile::GetMatchingTiles(const engine::Sprite* spriteToCheck,
                                                                     const Tile* leftOut) const {
    if (sprite() == nullptr) {
        return std::nullopt;
    }
    std::vector<engine::Ref<Tile>> matchingTiles;
    Search search{this, spriteToCheck != nullptr ? spriteToCheck : sprite(), leftOut, matchingTiles, {}};
    // Both directions use the same search, so a tile that can be reached by two ways is listed
    // once.
    collect(kHorizontal, search);
    collect(kVertical, search);
    return matchingTiles;
}

void Tile::ClearAllMatches(const std::optional<std::vector<engine::Ref<Tile>>>& matchingTiles,
                           bool fillNullTiles) {
    // The list lacks this tile, so one entry means a pair, which is too small to clear.
    if (!matchingTiles || matchingTiles->size() <= 1) {
        return;
    }
    for (const auto& tile : *matchingTiles) {
        Tile* matched = tile.get();
        if (matched == nullptr) {
            continue;
        }
        engine::logLine(object().name() + ", matched = " + matched->object().name());
        // Only the sprite goes; the tile object stays, and the null sprite is what FindNullTiles
        // looks for.
        matched->setSprite(nullptr);
        auto children = matched->object().children();
        if (!children.empty()) {
            children.front()->setActive(true);
        }
    }
    setSprite(nullptr);
    if (auto* counters = GUIManager::instance.get()) {
        // The added 1 is this tile: a list of two counts as three cleared tiles and brings 30
        // points.
        counters->addClearedTiles(static_cast<int>(matchingTiles->size()) + 1);
    }
    if (fillNullTiles) {
        if (auto* board = BoardManager::instance.get()) {
            // Started after the whole group is empty, so that the slide counts all its gaps.
            startRoutine(board->FindNullTiles());
        }
        play(SFXManager::Clip::Clear);
    }
}

// Only writes to the log; it leaves the group and the sprites as they are.
void Tile::DebugMatchingTiles(const std::vector<engine::Ref<Tile>>& matchingTiles) const {
    const engine::Sprite* own = sprite();
    const std::string spriteName = own != nullptr ? own->name : std::string();
    for (const auto& tile : matchingTiles) {
        if (const Tile* matched = tile.get()) {
            engine::logLine(object().name() + " has render" + spriteName +
                            ", matched = " + matched->object().name());
        }
    }
}
