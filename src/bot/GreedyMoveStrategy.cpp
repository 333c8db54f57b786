/*
 * Rates the moves on a quiet board by the gears they remove, keeps those tied for the top in best
 * and draws one of them at random. The board is evaluated once per choice, before the taps and
 * swaps are queried.
 */
#include "bot/GreedyMoveStrategy.h"

#include "engine/Random.h"

void GreedyMoveStrategy::consider(const BotMove& move) {
    // Removals of 3, 5, 5 and 4 leave the two fives: the first five clears the list, the second
    // joins it.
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
    const auto rowOf = BoardModel::rowOf;
    const auto columnOf = BoardModel::columnOf;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        if (const int removed = moves.megaGearTapFor(context, cell); removed != StandingMoves::kRefused) {
            consider(BotMove{rowOf(cell), columnOf(cell), rowOf(cell), columnOf(cell), true, removed});
        }
    }
    // A gear still selected is paired first; only when no swap with it stands is it tapped away.
    for (int pass = 0; pass < 2 && best.empty(); ++pass) {
        // With nothing selected, this pass already tries every cell and the second is skipped.
        const bool onlyWithSelected = pass == 0 && context.selected >= 0;
        if (pass == 1 && context.selected < 0) {
            break;
        }
        for (int a = 0; a < BoardModel::kCells; ++a) {
            if (!board.containsCell(a) || (onlyWithSelected && a != context.selected)) {
                continue;
            }
            for (int b = 0; b < BoardModel::kCells; ++b) {
                if (const int removed = moves.swapFor(context, a, b); removed != StandingMoves::kRefused) {
                    consider(BotMove{rowOf(a), columnOf(a), rowOf(b), columnOf(b), false, removed});
                }
            }
        }
    }
    if (best.empty()) {
        return std::nullopt;
    }
    // The index has to stay below the size, so this relies on range excluding its upper bound.
    return best[static_cast<std::size_t>(random.range(0, static_cast<int>(best.size())))];
}
