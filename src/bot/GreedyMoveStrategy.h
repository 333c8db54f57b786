#pragma once

#include <optional>
#include <vector>

#include "bot/MoveStrategy.h"
#include "bot/StandingMoves.h"

// The move that takes the most gears at once; ties go to the random numbers. A mega gear on the board is
// tapped before any swap is tried.
class GreedyMoveStrategy : public MoveStrategy {
public:
    std::optional<BotMove> choose(const MoveContext& context, engine::Random& random) override;

private:
    void consider(const BotMove& move);

    StandingMoves moves;
    std::vector<BotMove> best;
};
