/*
 * Works out on a copied board what a swap, a fired mega gear or another removal does: which gears
 * are taken, and which of those go or resist. trySwap and takeOff leave the removed gears on the
 * outcome's board, so removeAndFall has to follow to clear them and let the columns drop.
 * hammerBlow and fall change the board they are handed, while scan only reads its own.
 */
#include "boardmodel/MoveOutcome.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

#include "boardmodel/GearRules.h"
#include "boardmodel/GroupWalk.h"

namespace move_rules {

namespace {

// A run long enough turns its first gear into a mega gear of the same number, taken out of the group. Its
// colour is drawn by the game; nothing matches a mega gear, so it is left as it was here.
int makeMegaGear(MoveOutcome& outcome, CellSet& group, const CellSet& run, int megaThreshold) {
    // With a threshold of 4, a run of 3 answers -1 and leaves group and board alone.
    if (run.size() < megaThreshold) {
        return -1;
    }
    const int cell = run.front();
    group.erase(cell);
    // The board changes at once, so a group walked later meets a mega gear here, which joins
    // nobody.
    ModelGear& turned = outcome.board.at(cell);
    turned.kind = GearType::MEGA_GEAR;
    turned.state = 0;
    outcome.megaGearsMade.insert(cell);
    return cell;
}

// A group that gave a gear up to a mega gear is one short, so with a threshold of 3 it stands with
// 2 left.
bool groupStands(const CellSet& group, bool madeMegaGear, int threshold) {
    return group.size() >= threshold - (madeMegaGear ? 1 : 0);
}

// When both swapped gears complete a group, each group also takes the whole rows and columns it runs along.
void addLines(const BoardModel& board, int start, const CellSet& group, const CellSet& megaGearsMade,
              CellSet& taken) {
    // The walk goes through gears on the board: a gear turned into a mega gear has left it, even when the
    // other group, walked before the turn, still counts it.
    CellSet pool = group;
    for (int cell : megaGearsMade) {
        pool.erase(cell);
    }
    std::uint8_t rows = 0;
    std::uint8_t columns = 0;
    group_walk::links(board, start, pool, rows, columns);
    // Three gears upright in column 2 set only that column's bit and take the whole column; an L
    // shape marks a row as well. The bit test in the loop condition ends an unmarked line before
    // its first cell.
    for (int row = 0; row < board.size(); ++row) {
        for (int column = 0; column < board.size() && (rows >> row & 1u) != 0; ++column) {
            if (board.at(row, column).present) {
                taken.insert(BoardModel::cellOf(row, column));
            }
        }
    }
    for (int column = 0; column < board.size(); ++column) {
        for (int row = 0; row < board.size() && (columns >> column & 1u) != 0; ++row) {
            if (board.at(row, column).present) {
                taken.insert(BoardModel::cellOf(row, column));
            }
        }
    }
}

// Tells every gear the removal reaches: a solid gear takes a hit, and the resisting ones stay.
void sortOutResisting(MoveOutcome& outcome, bool fromMegaGear) {
    // A cell is listed in taken once, so a solid gear reached by both groups or by crossing lines
    // takes a single hit.
    for (int cell : outcome.taken) {
        ModelGear& gear = outcome.board.at(cell);
        // Asked before the hit is counted: an intact solid gear resists at state 0, but would pass
        // for a cracked one at state 1.
        const bool stays = gear_rules::resists(gear, fromMegaGear);
        if (gear.kind == GearType::SOLID_GEAR) {
            ++gear.state;
            outcome.hit.insert(cell);
        }
        (stays ? outcome.resisting : outcome.removed).insert(cell);
    }
}

void insertAll(CellSet& to, const CellSet& from) {
    for (int cell : from) {
        to.insert(cell);
    }
}

}  // namespace

// Swaps the gears on a copy and walks a group from each. One standing group is enough for the swap
// to stand. The same cell twice, a cell off the board or an empty one returns before the board is
// even copied.
MoveOutcome trySwap(const BoardModel& board, int first, int second, const MatchRules& rules) {
    MoveOutcome outcome;
    if (first == second || !board.containsCell(first) || !board.containsCell(second) ||
        !board.at(first).present || !board.at(second).present) {
        return outcome;
    }
    outcome.board = board;
    std::swap(outcome.board.at(first), outcome.board.at(second));
    // The gear picked second now stands in the first one's cell, and is walked from first.
    const ModelGear secondGear = outcome.board.at(first);
    // Both gears are copied before a mega gear is made, because the first walk may turn one of
    // these two cells and the second must still start from the gear as it was.
    const ModelGear firstGear = outcome.board.at(second);
    CellSet run;
    group_walk::groupAndRun(outcome.board, first, secondGear, rules.levelType, outcome.secondGroup, run);
    outcome.secondMegaGear = makeMegaGear(outcome, outcome.secondGroup, run, rules.megaThreshold);
    const bool secondMega = outcome.secondMegaGear >= 0;
    run.clear();
    group_walk::groupAndRun(outcome.board, second, firstGear, rules.levelType, outcome.firstGroup, run);
    outcome.firstMegaGear = makeMegaGear(outcome, outcome.firstGroup, run, rules.megaThreshold);
    const bool firstMega = outcome.firstMegaGear >= 0;

    const bool secondStands = groupStands(outcome.secondGroup, secondMega, rules.threshold);
    const bool firstStands = groupStands(outcome.firstGroup, firstMega, rules.threshold);
    outcome.stands = secondStands || firstStands;
    if (!outcome.stands) {
        // Takes back the swap along with any change made to the copy.
        outcome.board = board;
        return outcome;
    }
    const bool dual = secondStands && firstStands;
    for (const auto& [start, group, standing] : {std::tuple{first, &outcome.secondGroup, secondStands},
                                                 std::tuple{second, &outcome.firstGroup, firstStands}}) {
        if (!standing) {
            continue;
        }
        for (int cell : *group) {
            outcome.taken.insert(cell);
        }
        if (dual) {
            addLines(outcome.board, start, *group, outcome.megaGearsMade, outcome.taken);
        }
    }
    // A mega gear just made is the player's reward, also when a dual match sweeps its line.
    for (int cell : outcome.megaGearsMade) {
        outcome.taken.erase(cell);
    }
    // Each mega gear made lowers the bar by one: with a threshold of 3, a run of 4 leaves 3 gears
    // against a bar of 2. Below the bar nothing is taken, though the swap still stands.
    if (outcome.taken.size() >= rules.threshold - outcome.megaGearsMade.size()) {
        sortOutResisting(outcome, false);
    } else {
        outcome.taken.clear();
    }
    return outcome;
}

MoveOutcome fireMegaGear(const BoardModel& board, int cell) {
    if (!board.containsCell(cell) || !board.at(cell).present || board.at(cell).kind != GearType::MEGA_GEAR) {
        MoveOutcome refused;
        return refused;
    }
    // The fired gear has the number searched for, so it is among the gears taken. Passing true
    // lets frozen gears go too, while intact solid gears still only crack.
    return takeOff(board, gearsOfNumber(board, board.at(cell).number), true);
}

CellSet gearsOfNumber(const BoardModel& board, int number) {
    CellSet cells;
    for (int row = 0; row < board.size(); ++row) {
        for (int column = 0; column < board.size(); ++column) {
            const ModelGear& gear = board.at(row, column);
            if (gear.present && gear.number == number) {
                cells.insert(BoardModel::cellOf(row, column));
            }
        }
    }
    return cells;
}

// Counts the hit on solid gears in place but only lists frozen ones. The result holds the frozen
// gears first, then the newly cracked.
CellSet hammerBlow(BoardModel& board) {
    CellSet frozen;
    CellSet cracked;
    for (int row = 0; row < board.size(); ++row) {
        for (int column = 0; column < board.size(); ++column) {
            ModelGear& gear = board.at(row, column);
            if (!gear.present) {
                continue;
            }
            if (gear.kind == GearType::FROZEN_GEAR) {
                frozen.insert(BoardModel::cellOf(row, column));
            } else if (gear.kind == GearType::SOLID_GEAR) {
                // The blow cracks an intact gear, which is listed; a cracked one takes it and stays.
                if (gear.state++ == 0) {
                    cracked.insert(BoardModel::cellOf(row, column));
                }
            }
        }
    }
    insertAll(frozen, cracked);
    return frozen;
}

// Applies no threshold: the outcome stands even when no cell is left after dropping the empty and
// off-board ones.
MoveOutcome takeOff(const BoardModel& board, const CellSet& cells, bool fromMegaGear) {
    MoveOutcome outcome;
    outcome.stands = true;
    outcome.board = board;
    for (int cell : cells) {
        if (board.containsCell(cell) && board.at(cell).present) {
            outcome.taken.insert(cell);
        }
    }
    sortOutResisting(outcome, fromMegaGear);
    return outcome;
}

// Consumes its own copy of starts. Each group includes the cell it was walked from, so the list
// shrinks every round and the loop ends.
ScanOutcome scan(const BoardModel& board, std::vector<int> starts, const MatchRules& rules) {
    ScanOutcome outcome;
    outcome.groups.reserve(starts.size());
    std::erase_if(starts,
                  [&board](int cell) { return !board.containsCell(cell) || !board.at(cell).present; });
    while (!starts.empty()) {
        CellSet group;
        group_walk::group(board, starts.front(), board.at(starts.front()), rules.levelType, group);
        for (int member : group) {
            if (auto listed = std::find(starts.begin(), starts.end(), member); listed != starts.end()) {
                starts.erase(listed);
            }
        }
        if (group.size() >= rules.threshold) {
            insertAll(outcome.matching, group);
        }
        // Groups below the threshold are recorded as well; only matching is limited to the large
        // ones.
        outcome.groups.push_back(group);
    }
    return outcome;
}

// Resisting gears are not in removed, so they survive, yet still drop when a gear below them goes.
CellSet removeAndFall(MoveOutcome& outcome) {
    return fall(outcome.board, outcome.removed);
}

CellSet fall(BoardModel& board, const CellSet& removed) {
    CellSet emptied;
    for (int column = 0; column < board.size(); ++column) {
        int gone = 0;
        for (int row = 0; row < board.size(); ++row) {
            if (removed.contains(BoardModel::cellOf(row, column))) {
                board.at(row, column) = ModelGear{};
                ++gone;
            }
        }
        // Drops come lowest first, so each target has already been cleared or vacated when a gear
        // is copied into it.
        for (const Drop& drop : columnFall(board, column, removed)) {
            board.at(drop.to) = board.at(drop.from);
            board.at(drop.from) = ModelGear{};
        }
        // Lists as many top cells as the column lost: 2 gone on a board of 8 gives rows 6 and 7.
        // Cells empty beforehand are not counted.
        for (int row = board.size() - gone; row < board.size(); ++row) {
            emptied.insert(BoardModel::cellOf(row, column));
        }
    }
    return emptied;
}

// Lists the drops without moving anything. With rows 1 and 3 removed, row 2 drops to 1, row 4 to 2
// and row 5 to 3. Gears below the lowest removed cell stay out of the list, and a column that lost
// nothing gives no drops.
ColumnFall columnFall(const BoardModel& board, int column, const CellSet& removed) {
    ColumnFall falls;
    int row = 0;
    while (row < board.size() && !removed.contains(BoardModel::cellOf(row, column))) {
        ++row;
    }
    int shift = 1;
    for (++row; row < board.size(); ++row) {
        const int cell = BoardModel::cellOf(row, column);
        if (removed.contains(cell)) {
            ++shift;
        } else if (board.at(cell).present) {
            falls.drops[static_cast<std::size_t>(falls.count++)] =
                Drop{cell, BoardModel::cellOf(row - shift, column)};
        }
    }
    return falls;
}

}  // namespace move_rules
