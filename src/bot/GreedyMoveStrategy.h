#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "bot/MoveStrategy.h"

// The move that takes the most gears at once; ties go to the random numbers. A mega gear on the board is
// tapped before any swap is tried. What every swap of a board takes is worked out once per board (each
// pair of cells once, both orders where they differ) and remembered until the board changes, so waiting on
// a board without a move costs nothing.
class GreedyMoveStrategy : public MoveStrategy {
public:
    std::optional<BotMove> choose(const MoveContext& context, engine::Random& random) override;

private:
    static constexpr int kRefused = -1;  // the swap does not stand
    void evaluate(const BoardModel& board, const MatchRules& rules);
    void consider(const BotMove& move);
    int removedBySwap(int first, int second) const {
        return swaps[static_cast<std::size_t>(first * BoardModel::kCells + second)];
    }

    std::optional<BoardModel> evaluatedBoard;
    MatchRules evaluatedRules;
    // Gears a swap takes at once, [first * 64 + second]; kRefused for a swap that does not stand.
    std::array<std::int8_t, BoardModel::kCells * BoardModel::kCells> swaps{};
    std::array<std::int8_t, BoardModel::kCells> megaGearTaps{};
    std::vector<BotMove> best;
};
