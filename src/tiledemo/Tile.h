#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"

// One cell of the tile-swap demo board. A tap selects it; a tap on another tile swaps the two sprites when
// that makes a group of three or more equal tiles, which is then cleared and refilled.
class Tile : public engine::Component {
public:
    static inline const engine::Color selectedColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline engine::Ref<Tile> previousSelected;

    void Select();
    void Deselect();
    bool selected() const { return isSelected; }
    const engine::Sprite* sprite() const;

    void onTouchDown() override;

    void SwapSprite(engine::SpriteRenderer& render2);
    // The nearest tile in that direction, or absent past the edge.
    engine::Ref<Tile> GetAdjacent(engine::Vec2 castDir) const;
    // Up, down, left and right, absent ones included.
    std::vector<engine::Ref<Tile>> GetAllAdjacentTiles() const;
    std::vector<const engine::Sprite*> GetAllAdjacentTilesSprites() const;
    int SimilarAdjacentTilesCount(const engine::Sprite* spriteToCheck) const;

    // The tiles after this one in that direction, as long as they show the sprite.
    std::vector<engine::Ref<Tile>> FindMatch(engine::Vec2 castDir, const engine::Sprite* spriteToCheck) const;
    // Collects, from this tile along the given directions, the tiles that show the sprite, branching into the
    // perpendicular directions at every tile found.
    void ClearMatch(const std::vector<engine::Vec2>& paths, const engine::Sprite* spriteToCheck,
                    std::vector<engine::Ref<Tile>>& matchingTiles) const;
    // The tiles other than this one that show the sprite (this tile's own when none is given) and connect to
    // this tile through tiles that show it: the group this tile is in, or would join if it showed that
    // sprite. A tile to leave out counts as not showing the sprite (the one about to give its sprite away).
    // Absent when this tile has no sprite.
    std::optional<std::vector<engine::Ref<Tile>>> GetMatchingTiles(
        const engine::Sprite* spriteToCheck = nullptr, const Tile* leftOut = nullptr) const;
    // Clears the listed tiles and this one when they make a group of three or more; with fillNullTiles the
    // board then refills.
    void ClearAllMatches(const std::optional<std::vector<engine::Ref<Tile>>>& matchingTiles,
                         bool fillNullTiles);
    void DebugMatchingTiles(const std::vector<engine::Ref<Tile>>& matchingTiles) const;

protected:
    void onCreate() override;

private:
    struct Search;

    void setSprite(std::shared_ptr<const engine::Sprite> sprite);
    std::vector<engine::Ref<Tile>> followLine(engine::Vec2 castDir, const engine::Sprite* spriteToCheck,
                                              const Tile* leftOut) const;
    void collect(const std::vector<engine::Vec2>& paths, Search& search) const;

    engine::Ref<engine::SpriteRenderer> render;
    bool isSelected = false;
    std::array<engine::Vec2, 4> adjacentDirections{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}}};
};
