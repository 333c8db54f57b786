/*
 * Scores the taps and swaps of a quiet board by the gears each removes at once and draws one of
 * the highest at random. choose() first has evaluate() fill the tables swaps and megaGearTaps,
 * then passes the entries that the controls and the refused list allow to consider(), which keeps
 * the current leaders in best. The tables survive from call to call, while best starts empty each
 * time.
 */
#include "bot/GreedyMoveStrategy.h"

#include <algorithm>

#include "boardmodel/MoveOutcome.h"
#include "engine/Random.h"

void GreedyMoveStrategy::evaluate(const BoardModel& board, const MatchRules& rules) {
    // These three rule fields and the board are the whole key of the remembered tables: a
    // difference in another field of the rules keeps the old figures.
    if (evaluatedBoard && *evaluatedBoard == board && evaluatedRules.levelType == rules.levelType &&
        evaluatedRules.threshold == rules.threshold && evaluatedRules.megaThreshold == rules.megaThreshold) {
        return;
    }
    evaluatedBoard = board;
    evaluatedRules = rules;
    swaps.fill(kRefused);
    megaGearTaps.fill(kRefused);
    const auto gearsTaken = [](const MoveOutcome& outcome) {
        // A move that stands but takes nothing scores 0, which stays distinct from kRefused.
        return static_cast<std::int8_t>(outcome.stands ? outcome.gearsLeaving() : kRefused);
    };
    for (int a = 0; a < BoardModel::kCells; ++a) {
        if (!board.containsCell(a) || !board.at(a).present) {
            continue;
        }
        if (board.at(a).kind == GearType::MEGA_GEAR) {
            megaGearTaps[static_cast<std::size_t>(a)] = gearsTaken(move_rules::fireMegaGear(board, a));
        }
        for (int b = a + 1; b < BoardModel::kCells; ++b) {
            if (!board.containsCell(b) || !board.at(b).present) {
                continue;
            }
            const MoveOutcome outcome = move_rules::trySwap(board, a, b, rules);
            // With 64 cells, a = 3 and b = 10 fill entry 3 * 64 + 10 = 202 here and the reverse
            // order, 643, below.
            swaps[static_cast<std::size_t>(a * BoardModel::kCells + b)] = gearsTaken(outcome);
            // Without a mega gear both walks read the same swapped board, whichever gear was picked first;
            // a mega gear made by the first walk changes what the second one sees.
            swaps[static_cast<std::size_t>(b * BoardModel::kCells + a)] =
                outcome.megaGearsMade.empty() ? gearsTaken(outcome)
                                              : gearsTaken(move_rules::trySwap(board, b, a, rules));
        }
    }
}

void GreedyMoveStrategy::consider(const BotMove& move) {
    // Equal scores pile up and a higher one starts over: removals of 3, 3, 4, 3 leave just the 4.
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
    evaluate(board, context.rules);
    best.clear();
    const bool touch = context.control == Control::TOUCH;
    const auto isMega = [&board](int cell) { return board.at(cell).kind == GearType::MEGA_GEAR; };
    const auto rowOf = BoardModel::rowOf;
    const auto columnOf = BoardModel::columnOf;
    for (int cell = 0; cell < BoardModel::kCells; ++cell) {
        const int removed = megaGearTaps[static_cast<std::size_t>(cell)];
        if (removed != kRefused && (touch || context.nothingSelected)) {
            consider(BotMove{rowOf(cell), columnOf(cell), rowOf(cell), columnOf(cell), true, removed});
        }
    }
    // A gear still selected is paired first; only when no swap with it stands is it tapped away.
    for (int pass = 0; pass < 2 && best.empty(); ++pass) {
        // With a gear selected, pass 0 looks at that gear as first pick and pass 1 at all of them;
        // with none selected, pass 0 already covers them all.
        const bool onlyWithSelected = pass == 0 && context.selected >= 0;
        if (pass == 1 && context.selected < 0) {
            break;
        }
        for (int a = 0; a < BoardModel::kCells; ++a) {
            if (!board.containsCell(a) || (onlyWithSelected && a != context.selected) || isMega(a)) {
                continue;
            }
            for (int b = 0; b < BoardModel::kCells; ++b) {
                const int removed = removedBySwap(a, b);
                // Refusals are ordered pairs, so a refused (5, 6) still leaves (6, 5) open.
                if (removed == kRefused || (touch && isMega(b)) ||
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
