#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

// The tile-swap demo board: builds a grid of tiles with no two equal neighbours to the left or below, and
// refills cleared cells by sliding their column down and drawing new sprites.
class BoardManager : public engine::Component {
public:
    // Seconds between two steps of a column sliding down.
    static constexpr float kShiftDelay = 0.03f;

    static inline engine::Ref<BoardManager> instance;

    // The sprites a tile can show; a new tile avoids up to three of them, so at least four are needed.
    std::vector<std::shared_ptr<const engine::Sprite>> characters;
    // The resource template of one tile: a sprite, a touch area, a Tile and an inactive clearing effect.
    std::string tile = "Tile";
    int xSize = 8;
    int ySize = 8;

    bool IsShifting() const { return isShifting_; }

    void CreateBoard(float xOffset, float yOffset);
    engine::Routine FindNullTiles();
    engine::Routine ShiftTilesDown(int x, int yStart, float shiftDelay);
    // A sprite unlike the tiles left of, right of and below the cell.
    std::shared_ptr<const engine::Sprite> GetNewSprite(int x, int y);

    // The tile object at column x, row y (from the bottom); absent outside the board.
    engine::Ref<engine::SceneObject> tileAt(int x, int y) const;

protected:
    void onStart() override;

private:
    const engine::Sprite* spriteAt(int x, int y) const;
    void setSpriteAt(int x, int y, std::shared_ptr<const engine::Sprite> sprite);
    std::shared_ptr<const engine::Sprite> pick(
        const std::vector<std::shared_ptr<const engine::Sprite>>& candidates);

    // Indexed [x][y].
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> tiles;
    bool isShifting_ = false;
};
