#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "boardmodel/BoardModel.h"
#include "bot/MoveStrategy.h"

// Every move the game would take on a quiet board, with the gears each takes off at once (nothing of what
// falls in afterwards): each swap of two gears, in both orders where they differ, and each mega gear tap.
// Worked out once per board and rules and kept until either changes, so a strategy that waits on a board
// without a move costs nothing.
class StandingMoves {
public:
    static constexpr int kRefused = -1;  // the move does not stand

    void evaluate(const BoardModel& board, const MatchRules& rules);
    // Gears taken by swapping the gear in `first` (picked first) with the one in `second`, or kRefused.
    int swap(int first, int second) const {
        return swaps[static_cast<std::size_t>(first * BoardModel::kCells + second)];
    }
    // Gears taken by tapping the mega gear in the cell, or kRefused.
    int megaGearTap(int cell) const { return megaGearTaps[static_cast<std::size_t>(cell)]; }

    // The same as the player's controls allow it on the context's board (evaluated for it): a mega gear is
    // never picked first (that is a tap), nor second under TOUCH, and a swap the game refused on this board
    // is not tried again; under DRAG a tap on a mega gear only counts with nothing selected.
    int swapFor(const MoveContext& context, int first, int second) const;
    int megaGearTapFor(const MoveContext& context, int cell) const;

private:
    std::optional<BoardModel> evaluatedBoard;
    MatchRules evaluatedRules;
    std::array<std::int8_t, BoardModel::kCells * BoardModel::kCells> swaps{};
    std::array<std::int8_t, BoardModel::kCells> megaGearTaps{};
};
