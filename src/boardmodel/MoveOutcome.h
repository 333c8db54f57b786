#pragma once

#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"

// What one move does to the board at once, before anything falls.
struct MoveOutcome {
    bool stands = false;  // the game takes the move; otherwise the board is left as it was
    // The groups of the swapped gears: of the gear picked second (walked first) and of the one picked first.
    CellSet secondGroup;
    CellSet firstGroup;
    // The cells where a run of identical gears turned its first gear into a mega gear.
    CellSet megaGearsMade;
    // The cells the removal reaches (groups, and the rows and columns of a dual match), and of those the
    // gears that go and the ones that resist (an intact solid gear takes a hit and stays).
    CellSet taken;
    CellSet removed;
    CellSet resisting;
    // The board after the move, before the fall: swapped, mega gears made, hits taken.
    BoardModel board;

    // Gears that leave the board at once: the removed ones and those that became mega gears.
    int gearsLeaving() const { return removed.size() + megaGearsMade.size(); }
};

// The moves of the player, judged as the game judges them. The board given is left as it is.
namespace move_rules {

// The gear in cell `first` picked first, the one in `second` picked second; any two cells may be swapped.
// Does not stand when either cell is off the board or empty, or when both are the same.
MoveOutcome trySwap(const BoardModel& board, int first, int second, const MatchRules& rules);
// Selecting the mega gear in the cell: every gear of its number goes, the mega gear too. Does not stand
// unless the cell holds a mega gear.
MoveOutcome fireMegaGear(const BoardModel& board, int cell);
// Takes the outcome's removed gears off its board and lets each column fall: returns the cells left empty at
// the top of the columns, where new gears enter.
CellSet removeAndFall(MoveOutcome& outcome);
// The fall alone: the gears of each column above removed cells move down over them.
CellSet fall(BoardModel& board, const CellSet& removed);

}  // namespace move_rules
