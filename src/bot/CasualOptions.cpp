/*
 * Lists the moves open to the casual player by trying neighbour swaps on the board model and
 * keeping those that stand. Mega gear taps go into the list first, then swaps, either from the
 * selected gear alone or from the whole board. The context supplies the board, the control scheme,
 * the selection and the swaps already refused.
 */
#include "bot/CasualOptions.h"

#include <algorithm>

#include "boardmodel/MoveOutcome.h"

namespace {

bool isMega(const BoardModel& board, int cell) {
    return board.at(cell).present && board.at(cell).kind == GearType::MEGA_GEAR;
}

// The pair is ordered, so refusing a swap from one side leaves the same swap from the other side
// open.
bool refused(const MoveContext& context, int first, int second) {
    return std::find(context.refused.begin(), context.refused.end(), std::pair{first, second}) !=
           context.refused.end();
}

// The neighbours in the order a person's eye goes over them: below, right, above, left.
std::vector<int> neighboursOf(const BoardModel& board, int cell) {
    const int row = BoardModel::rowOf(cell);
    const int column = BoardModel::columnOf(cell);
    std::vector<int> found;
    for (const auto& [r, c] : {std::pair{row - 1, column}, std::pair{row, column + 1},
                               std::pair{row + 1, column}, std::pair{row, column - 1}}) {
        if (board.contains(r, c)) {
            found.push_back(BoardModel::cellOf(r, c));
        }
    }
    return found;
}

void addSwaps(const MoveContext& context, bool onlySelected, std::vector<CasualPlayer::Option>& options) {
    const BoardModel& board = context.board;
    for (int a = 0; a < BoardModel::kCells; ++a) {
        // A mega gear never starts a swap. The containment test comes first because the mega gear
        // test reads the cell.
        if (!board.containsCell(a) || (onlySelected && a != context.selected) || isMega(board, a)) {
            continue;
        }
        for (int b : neighboursOf(board, a)) {
            // Under TOUCH a mega gear cannot be the second pick either; under other controls it
            // can.
            if ((context.control == Control::TOUCH && isMega(board, b)) || refused(context, a, b)) {
                continue;
            }
            const MoveOutcome outcome = move_rules::trySwap(board, a, b, context.rules);
            if (outcome.stands) {
                options.push_back({a, b, false, outcome.gearsLeaving()});
            }
        }
    }
}

}  // namespace

std::vector<CasualPlayer::Option> casualOptions(const MoveContext& context) {
    std::vector<CasualPlayer::Option> options;
    const BoardModel& board = context.board;
    // Under DRAG a tap on a mega gear only counts with nothing selected.
    const bool tapsCount = context.control == Control::TOUCH || context.nothingSelected;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        if (tapsCount && board.containsCell(cell) && isMega(board, cell)) {
            options.push_back({cell, cell, true, move_rules::fireMegaGear(board, cell).gearsLeaving()});
        }
    }
    if (context.selected >= 0 && context.control == Control::TOUCH) {
        addSwaps(context, true, options);
        // Taps found above also fill the list, so the search widens to the whole board only when
        // there is neither a tap nor a swap from the selected gear.
        if (!options.empty()) {
            return options;
        }
    }
    addSwaps(context, false, options);
    return options;
}
