/*
 * Lists the moves the casual player may choose from, reading each from a table of standing moves
 * that is brought up to date first. Mega gear taps come first, then swaps, narrowed to the
 * selected gear under touch control.
 */
#include "bot/CasualOptions.h"

#include "bot/StandingMoves.h"

namespace {

// One option per pair of gears: the order that takes more (it can differ when a mega gear is made), else
// the gear with the lower cell first.
void addSwaps(const MoveContext& context, const StandingMoves& moves, int onlyWith,
              std::vector<CasualPlayer::Option>& options) {
    const BoardModel& board = context.board;
    for (int a = 0; a < BoardModel::kCells; ++a) {
        if (!board.containsCell(a)) {
            continue;
        }
        for (int b = a + 1; b < BoardModel::kCells; ++b) {
            if (!board.containsCell(b) || (onlyWith >= 0 && a != onlyWith && b != onlyWith)) {
                continue;
            }
            // The selected gear must be the first pick, so the order starting from the other gear
            // is refused: with cell 20 selected, the pair 5 and 20 can only yield 20 then 5.
            const int forward = onlyWith == b ? StandingMoves::kRefused : moves.swapFor(context, a, b);
            const int backward = onlyWith == a ? StandingMoves::kRefused : moves.swapFor(context, b, a);
            if (forward == StandingMoves::kRefused && backward == StandingMoves::kRefused) {
                continue;
            }
            if (forward >= backward) {
                options.push_back({a, b, false, forward});
            } else {
                options.push_back({b, a, false, backward});
            }
        }
    }
}

}  // namespace

std::vector<CasualPlayer::Option> casualOptions(const MoveContext& context, StandingMoves& moves) {
    std::vector<CasualPlayer::Option> options;
    const BoardModel& board = context.board;
    moves.evaluate(board, context.rules);
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        if (const int removed = moves.megaGearTapFor(context, cell);
            board.containsCell(cell) && removed != StandingMoves::kRefused) {
            options.push_back({cell, cell, true, removed});
        }
    }
    if (context.selected >= 0 && context.control == Control::TOUCH) {
        addSwaps(context, moves, context.selected, options);
        // The taps count here too, so the search over all pairs follows only when there is neither
        // a tap nor a swap from the selected gear.
        if (!options.empty()) {
            return options;
        }
    }
    addSwaps(context, moves, -1, options);
    return options;
}
