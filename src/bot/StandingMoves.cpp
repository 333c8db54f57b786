/*
 * Tabulates how many gears each swap and each mega gear tap takes off a board, so that later
 * questions are mere lookups. evaluate() has to run first for the board in question and fills both
 * tables; the lookups by context then read them after applying the limits of the player's
 * controls. They do not check that the context's board is the evaluated one.
 */
#include "bot/StandingMoves.h"

#include <algorithm>

#include "boardmodel/MoveOutcome.h"

void StandingMoves::evaluate(const BoardModel& board, const MatchRules& rules) {
    // Only these three rule fields are compared: a change in another one keeps the old tables.
    if (evaluatedBoard && *evaluatedBoard == board && evaluatedRules.levelType == rules.levelType &&
        evaluatedRules.threshold == rules.threshold && evaluatedRules.megaThreshold == rules.megaThreshold) {
        return;
    }
    evaluatedBoard = board;
    evaluatedRules = rules;
    // Cells and pairs skipped below keep this value, so they read as refused, not as zero gears.
    swaps.fill(kRefused);
    megaGearTaps.fill(kRefused);
    const auto gearsTaken = [](const MoveOutcome& outcome) {
        return static_cast<std::int8_t>(outcome.stands ? outcome.gearsLeaving() : kRefused);
    };
    for (int a = 0; a < BoardModel::kCells; ++a) {
        if (!board.containsCell(a) || !board.at(a).present) {
            continue;
        }
        if (board.at(a).kind == GearType::MEGA_GEAR) {
            megaGearTaps[static_cast<std::size_t>(a)] = gearsTaken(move_rules::fireMegaGear(board, a));
        }
        // Starting past a visits each pair once; the body fills both orders.
        for (int b = a + 1; b < BoardModel::kCells; ++b) {
            if (!board.containsCell(b) || !board.at(b).present) {
                continue;
            }
            const MoveOutcome outcome = move_rules::trySwap(board, a, b, rules);
            swaps[static_cast<std::size_t>(a * BoardModel::kCells + b)] = gearsTaken(outcome);
            // Without a mega gear both walks read the same swapped board, whichever gear was picked first;
            // a mega gear made by the first walk changes what the second one sees.
            swaps[static_cast<std::size_t>(b * BoardModel::kCells + a)] =
                outcome.megaGearsMade.empty() ? gearsTaken(outcome)
                                              : gearsTaken(move_rules::trySwap(board, b, a, rules));
        }
    }
}

namespace {

bool isMega(const BoardModel& board, int cell) {
    return board.at(cell).present && board.at(cell).kind == GearType::MEGA_GEAR;
}

}  // namespace

int StandingMoves::swapFor(const MoveContext& context, int first, int second) const {
    const BoardModel& board = context.board;
    // Refusals are matched in order: a refused {3, 4} still leaves {4, 3} open.
    if (isMega(board, first) || (context.control == Control::TOUCH && isMega(board, second)) ||
        std::find(context.refused.begin(), context.refused.end(), std::pair{first, second}) !=
            context.refused.end()) {
        return kRefused;
    }
    return swap(first, second);
}

int StandingMoves::megaGearTapFor(const MoveContext& context, int cell) const {
    const bool tapsCount = context.control == Control::TOUCH || context.nothingSelected;
    return tapsCount ? megaGearTap(cell) : kRefused;
}
