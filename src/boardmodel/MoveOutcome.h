#pragma once

#include <array>
#include <vector>

#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"

// What one move does to the board at once, before anything falls.
struct MoveOutcome {
    // Points for each gear that goes and for each hit a solid gear takes.
    static constexpr int kGearScore = 10;

    bool stands = false;  // the game takes the move; otherwise the board is left as it was
    // The groups of the swapped gears: of the gear picked second (walked first) and of the one picked first.
    CellSet secondGroup;
    CellSet firstGroup;
    // The cells where a run of identical gears turned its first gear into a mega gear: the run of the gear
    // picked second, if any, comes first.
    CellSet megaGearsMade;
    // The same by swapped gear: the cell where its group's run made a mega gear, or -1.
    int secondMegaGear = -1;
    int firstMegaGear = -1;
    // The cells the removal reaches (groups, and the rows and columns of a dual match) in the order the game
    // takes them, and of those the gears that go and the ones that resist (an intact solid gear takes a hit
    // and stays); `hit` holds the solid gears among them, each of which takes one hit.
    CellSet taken;
    CellSet removed;
    CellSet resisting;
    CellSet hit;
    // The board after the move, before the fall: swapped, mega gears made, hits taken.
    BoardModel board;

    // Gears that leave the board at once: the removed ones and those that became mega gears.
    int gearsLeaving() const { return removed.size() + megaGearsMade.size(); }
    // What the removal scores: the gears that go and the hits. A gear that became a mega gear scores nothing.
    int points() const { return kGearScore * (removed.size() + hit.size()); }
};

// The gears a scan of the board finds: every group it walked, in walking order, and the cells of the groups
// large enough to go, in the order they were found.
struct ScanOutcome {
    std::vector<CellSet> groups;
    CellSet matching;
};

// One gear of a column falling over the removed cells below it.
struct Drop {
    int from;  // cells
    int to;
};

// The falls of one column, lowest gear first.
struct ColumnFall {
    std::array<Drop, BoardModel::kMaxSize> drops{};
    int count = 0;

    const Drop* begin() const { return drops.data(); }
    const Drop* end() const { return drops.data() + count; }
};

// The moves of the player and the board's own answers, judged as the game judges them. The board given is
// left as it is.
namespace move_rules {

// The gear in cell `first` picked first, the one in `second` picked second; any two cells may be swapped.
// Does not stand when either cell is off the board or empty, or when both are the same.
MoveOutcome trySwap(const BoardModel& board, int first, int second, const MatchRules& rules);
// Selecting the mega gear in the cell: every gear of its number goes, the mega gear too. Does not stand
// unless the cell holds a mega gear.
MoveOutcome fireMegaGear(const BoardModel& board, int cell);
// Every gear whose number is `number`, of any kind, row 0 first: what a fired mega gear or the mega-gear
// booster takes.
CellSet gearsOfNumber(const BoardModel& board, int number);
// The gear hammer's first blow, given on the board: every solid gear takes a hit. Returns what the hammer
// then takes off (with a removal from a mega gear): every frozen gear and every solid gear the blow cracked,
// row 0 first, frozen gears before solid ones; a solid gear that was cracked already stays.
CellSet hammerBlow(BoardModel& board);
// A removal of the cells given, in their order: which gears go and which resist. Frozen gears resist unless
// the removal comes from a mega gear or the hammer; an intact solid gear takes a hit and stays.
MoveOutcome takeOff(const BoardModel& board, const CellSet& cells, bool fromMegaGear);
// The scan that follows a landing: walks from each start cell in turn, passing over the cells an earlier
// group already took in (once for each time the cell is listed), and gathers the groups of at least the
// threshold.
ScanOutcome scan(const BoardModel& board, std::vector<int> starts, const MatchRules& rules);
// Takes the outcome's removed gears off its board and lets each column fall: returns the cells left empty at
// the top of the columns, where new gears enter.
CellSet removeAndFall(MoveOutcome& outcome);
// The fall alone: the gears of each column above removed cells move down over them.
CellSet fall(BoardModel& board, const CellSet& removed);
// How the gears of one column fall over its removed cells: each gear above the lowest removed cell falls by
// the number of removed cells below it; empty cells are passed over.
ColumnFall columnFall(const BoardModel& board, int column, const CellSet& removed);

}  // namespace move_rules
