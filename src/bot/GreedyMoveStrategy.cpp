#include "bot/GreedyMoveStrategy.h"

#include <algorithm>

#include "engine/Random.h"

void GreedyMoveStrategy::consider(const BotMove& move) {
    if (!best.empty() && move.removed < best.front().removed) {
        return;
    }
    if (!best.empty() && move.removed > best.front().removed) {
        best.clear();
    }
    best.push_back(move);
}

std::optional<BotMove> GreedyMoveStrategy::choose(const MoveContext& context, engine::Random& random) {
    const BoardModel& board = context.board;
    moves.evaluate(board, context.rules);
    best.clear();
    const bool touch = context.control == Control::TOUCH;
    const auto isMega = [&board](int cell) { return board.at(cell).kind == GearType::MEGA_GEAR; };
    const auto rowOf = BoardModel::rowOf;
    const auto columnOf = BoardModel::columnOf;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        const int removed = moves.megaGearTap(cell);
        if (removed != StandingMoves::kRefused && (touch || context.nothingSelected)) {
            consider(BotMove{rowOf(cell), columnOf(cell), rowOf(cell), columnOf(cell), true, removed});
        }
    }
    // A gear still selected is paired first; only when no swap with it stands is it tapped away.
    for (int pass = 0; pass < 2 && best.empty(); ++pass) {
        const bool onlyWithSelected = pass == 0 && context.selected >= 0;
        if (pass == 1 && context.selected < 0) {
            break;
        }
        for (int a = 0; a < BoardModel::kCells; ++a) {
            if (!board.containsCell(a) || (onlyWithSelected && a != context.selected) || isMega(a)) {
                continue;
            }
            for (int b = 0; b < BoardModel::kCells; ++b) {
                const int removed = moves.swap(a, b);
                if (removed == StandingMoves::kRefused || (touch && isMega(b)) ||
                    std::find(context.refused.begin(), context.refused.end(), std::pair{a, b}) !=
                        context.refused.end()) {
                    continue;
                }
                consider(BotMove{rowOf(a), columnOf(a), rowOf(b), columnOf(b), false, removed});
            }
        }
    }
    if (best.empty()) {
        return std::nullopt;
    }
    return best[static_cast<std::size_t>(random.range(0, static_cast<int>(best.size())))];
}
