#pragma once

#include <optional>

#include "assist/ExhaustiveMoveSearch.h"
#include "engine/Math.h"

namespace engine {
class World;
}

namespace testing_support {

// Reads the level in play the way a player looks at the board: a swap that stands, and where a cell's gear
// stands in the scene.
class PlayerSwap {
public:
    // Absent while no level is in play or its board has no move.
    static std::optional<ExhaustiveMoveSearch::Swap> find(engine::World& world);
    // A swap of some other gear with the gear at this cell that would not stand (the other gear first).
    static std::optional<ExhaustiveMoveSearch::Swap> findUndoneWith(engine::World& world, int row,
                                                                    int column);
    static engine::Vec2 cellCentre(int row, int column);
    // The board takes picks: quiet, past the start-of-level notice and the first scan.
    static bool boardReady(engine::World& world);
};

}  // namespace testing_support
