#include "boardmodel/MoveOutcome.h"

#include <cstdint>
#include <tuple>
#include <utility>

#include "boardmodel/GearRules.h"
#include "boardmodel/GroupWalk.h"

namespace move_rules {

namespace {

// A run long enough turns its first gear into a mega gear of the same number, taken out of the group. Its
// colour is drawn by the game; nothing matches a mega gear, so it is left as it was here.
bool makeMegaGear(MoveOutcome& outcome, CellSet& group, const CellSet& run, int megaThreshold) {
    if (run.size() < megaThreshold) {
        return false;
    }
    const int cell = run.front();
    group.erase(cell);
    ModelGear& turned = outcome.board.at(cell);
    turned.kind = GearType::MEGA_GEAR;
    turned.state = 0;
    outcome.megaGearsMade.insert(cell);
    return true;
}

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
    for (int cell : outcome.taken) {
        ModelGear& gear = outcome.board.at(cell);
        const bool stays = gear_rules::resists(gear, fromMegaGear);
        if (gear.kind == GearType::SOLID_GEAR) {
            ++gear.state;
        }
        (stays ? outcome.resisting : outcome.removed).insert(cell);
    }
}

}  // namespace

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
    const ModelGear firstGear = outcome.board.at(second);
    CellSet run;
    group_walk::groupAndRun(outcome.board, first, secondGear, rules.levelType, outcome.secondGroup, run);
    const bool secondMega = makeMegaGear(outcome, outcome.secondGroup, run, rules.megaThreshold);
    run.clear();
    group_walk::groupAndRun(outcome.board, second, firstGear, rules.levelType, outcome.firstGroup, run);
    const bool firstMega = makeMegaGear(outcome, outcome.firstGroup, run, rules.megaThreshold);

    const bool secondStands = groupStands(outcome.secondGroup, secondMega, rules.threshold);
    const bool firstStands = groupStands(outcome.firstGroup, firstMega, rules.threshold);
    outcome.stands = secondStands || firstStands;
    if (!outcome.stands) {
        outcome.board = board;
        return outcome;
    }
    const bool dual = secondStands && firstStands;
    for (const auto& [start, group, standing] : {std::tuple{first, &outcome.secondGroup, secondStands},
                                                 std::tuple{second, &outcome.firstGroup, firstStands}}) {
        if (!standing) {
            continue;
        }
        if (dual) {
            addLines(outcome.board, start, *group, outcome.megaGearsMade, outcome.taken);
        }
        for (int cell : *group) {
            outcome.taken.insert(cell);
        }
    }
    // A mega gear just made is the player's reward, also when a dual match sweeps its line.
    for (int cell : outcome.megaGearsMade) {
        outcome.taken.erase(cell);
    }
    if (outcome.taken.size() >= rules.threshold - outcome.megaGearsMade.size()) {
        sortOutResisting(outcome, false);
    } else {
        outcome.taken.clear();
    }
    return outcome;
}

MoveOutcome fireMegaGear(const BoardModel& board, int cell) {
    MoveOutcome outcome;
    if (!board.containsCell(cell) || !board.at(cell).present || board.at(cell).kind != GearType::MEGA_GEAR) {
        return outcome;
    }
    outcome.stands = true;
    outcome.board = board;
    const int number = board.at(cell).number;
    for (int row = 0; row < board.size(); ++row) {
        for (int column = 0; column < board.size(); ++column) {
            const ModelGear& gear = board.at(row, column);
            if (gear.present && gear.number == number) {
                outcome.taken.insert(BoardModel::cellOf(row, column));
            }
        }
    }
    sortOutResisting(outcome, true);
    return outcome;
}

CellSet removeAndFall(MoveOutcome& outcome) {
    return fall(outcome.board, outcome.removed);
}

CellSet fall(BoardModel& board, const CellSet& removed) {
    CellSet emptied;
    for (int column = 0; column < board.size(); ++column) {
        int to = 0;
        for (int row = 0; row < board.size(); ++row) {
            const int cell = BoardModel::cellOf(row, column);
            if (removed.contains(cell)) {
                continue;
            }
            board.at(to++, column) = board.at(cell);
        }
        for (int row = to; row < board.size(); ++row) {
            board.at(row, column) = ModelGear{};
            emptied.insert(BoardModel::cellOf(row, column));
        }
    }
    return emptied;
}

}  // namespace move_rules
