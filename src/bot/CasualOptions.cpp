#include "bot/CasualOptions.h"

#include <algorithm>

#include "bot/StandingMoves.h"

namespace {

bool isMega(const BoardModel& board, int cell) {
    return board.at(cell).present && board.at(cell).kind == GearType::MEGA_GEAR;
}

bool refused(const MoveContext& context, int first, int second) {
    return std::find(context.refused.begin(), context.refused.end(), std::pair{first, second}) !=
           context.refused.end();
}

// What picking `first` and then `second` takes, as the player's controls allow it: a mega gear is never
// picked first (that is a tap), nor second under TOUCH.
int takenBy(const MoveContext& context, const StandingMoves& moves, int first, int second) {
    const BoardModel& board = context.board;
    if (isMega(board, first) || (context.control == Control::TOUCH && isMega(board, second)) ||
        refused(context, first, second)) {
        return StandingMoves::kRefused;
    }
    return moves.swap(first, second);
}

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
            const int forward = onlyWith == b ? StandingMoves::kRefused : takenBy(context, moves, a, b);
            const int backward = onlyWith == a ? StandingMoves::kRefused : takenBy(context, moves, b, a);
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

std::vector<CasualPlayer::Option> casualOptions(const MoveContext& context) {
    std::vector<CasualPlayer::Option> options;
    const BoardModel& board = context.board;
    StandingMoves moves;
    moves.evaluate(board, context.rules);
    // Under DRAG a tap on a mega gear only counts with nothing selected.
    const bool tapsCount = context.control == Control::TOUCH || context.nothingSelected;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        if (tapsCount && board.containsCell(cell) && moves.megaGearTap(cell) != StandingMoves::kRefused) {
            options.push_back({cell, cell, true, moves.megaGearTap(cell)});
        }
    }
    if (context.selected >= 0 && context.control == Control::TOUCH) {
        addSwaps(context, moves, context.selected, options);
        if (!options.empty()) {
            return options;
        }
    }
    addSwaps(context, moves, -1, options);
    return options;
}
