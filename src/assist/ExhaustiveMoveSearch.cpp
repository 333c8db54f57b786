/*
 * Brute-force move check on a private model of the board. Both entry points read the board into a
 * model and hand pairs of cells to swapStands, which swaps them in place, walks from them and
 * swaps back. findMove goes through the pairs in ascending cell order and stops at the first that
 * stands; stands judges one given pair.
 */
#include "assist/ExhaustiveMoveSearch.h"

#include <utility>

#include "board/Board.h"
#include "board/BoardModelRead.h"
#include "boardmodel/CellSet.h"
#include "boardmodel/GearRules.h"
#include "boardmodel/GroupWalk.h"

namespace {

// Whether a walk from either swapped cell now reaches a group of the threshold; the walks stop counting
// there.
bool swapStands(BoardModel& board, int a, int b, int threshold, LevelType levelType) {
    std::swap(board.at(a), board.at(b));
    bool stands = false;
    // The swap can complete a group around either cell, so the second is walked too when the first
    // falls short, each into a fresh set.
    for (int start : {a, b}) {
        CellSet group;
        group_walk::group(board, start, board.at(start), levelType, group, threshold);
        if (group.size() >= threshold) {
            stands = true;
            break;
        }
    }
    // Undone on both outcomes: findMove goes on to the next pair with this same model.
    std::swap(board.at(a), board.at(b));
    return stands;
}

// Two gears that walk the same way from any cell: swapping them leaves every group as it was.
bool sameForTheWalks(const ModelGear& a, const ModelGear& b, LevelType levelType) {
    return gear_rules::valueKey(a, levelType) == gear_rules::valueKey(b, levelType) &&
           gear_rules::matchKey(a, levelType).has_value() == gear_rules::matchKey(b, levelType).has_value();
}

}  // namespace

std::optional<ExhaustiveMoveSearch::Swap> ExhaustiveMoveSearch::findMove(const Board& board,
                                                                         int thresholdMatchCount) {
    const LevelType levelType = levelTypeInPlay();
    BoardModel model = readBoardModel(board);
    for (int a = 0; a < BoardModel::kCells; ++a) {
        if (!model.containsCell(a) || !model.at(a).present) {
            continue;
        }
        // Swapping is symmetric, so starting after a tries each pair once: cells 3 and 7 come up
        // as (3, 7), not again as (7, 3).
        for (int b = a + 1; b < BoardModel::kCells; ++b) {
            if (!model.containsCell(b) || !model.at(b).present ||
                sameForTheWalks(model.at(a), model.at(b), levelType)) {
                continue;
            }
            if (swapStands(model, a, b, thresholdMatchCount, levelType)) {
                return Swap{BoardModel::rowOf(a), BoardModel::columnOf(a), BoardModel::rowOf(b),
                            BoardModel::columnOf(b)};
            }
        }
    }
    return std::nullopt;
}

// Unlike findMove, this does not skip gears that walk alike, so swapping two of them inside a
// group already large enough counts as standing.
bool ExhaustiveMoveSearch::stands(const Board& board, const Swap& swap, int thresholdMatchCount) {
    BoardModel model = readBoardModel(board);
    if (!model.contains(swap.rowA, swap.columnA) || !model.contains(swap.rowB, swap.columnB)) {
        return false;
    }
    const int a = BoardModel::cellOf(swap.rowA, swap.columnA);
    const int b = BoardModel::cellOf(swap.rowB, swap.columnB);
    if (a == b || !model.at(a).present || !model.at(b).present) {
        return false;
    }
    return swapStands(model, a, b, thresholdMatchCount, levelTypeInPlay());
}
