/*
 * Copies the gears of a live board into plain cells and works out what a pick or a swap would do
 * to them. A swap is played on a second copy of the grid: the two cells are exchanged, a group is
 * walked from each, long identical runs become mega gears, and the groups are then merged and
 * counted. Cells travel between these steps as single numbers, row * size + column. The order
 * matters, because the mega gear made by the first walk is already in the grid when the second
 * walk runs.
 */
#include "bot/BoardSnapshot.h"

#include <algorithm>
#include <memory>

#include "board/Board.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "board/SolidGearView.h"
#include "engine/SpriteRenderer.h"

namespace {

bool holds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void insertOnce(std::vector<int>& set, int value) {
    if (!holds(set, value)) {
        set.push_back(value);
    }
}

// A solid gear shows its cracked plate once it has taken a hit; that is all the bot needs to know of it.
bool showsCracked(const Gear& gear) {
    // The cast gives null for every other kind of view and for a missing one, so such gears count
    // as not cracked.
    auto* view = dynamic_cast<SolidGearView*>(gear.getGearView().get());
    if (view == nullptr) {
        return false;
    }
    auto* cracked = view->solidViewRenderer2.get();
    return cracked != nullptr && cracked->enabled();
}

}  // namespace

// The cell count uses the member size, already clamped to zero or more because it is declared
// before cells. A negative board size therefore gives an empty grid.
BoardSnapshot::BoardSnapshot(int boardSize, LevelType type)
    : size(std::max(boardSize, 0)), levelType(type), cells(static_cast<std::size_t>(size * size)) {}

BoardSnapshot BoardSnapshot::of(const Board& board, LevelType levelType) {
    BoardSnapshot snapshot(board.getSize(), levelType);
    for (int row = 0; row < snapshot.size; ++row) {
        for (int column = 0; column < snapshot.size; ++column) {
            auto gear = board.GetGear(row, column);
            if (!gear) {
                continue;
            }
            Cell& cell = snapshot.at(row, column);
            cell.present = true;
            cell.type = gear->getGearType();
            cell.number = gear->getNumber();
            cell.sprite = gear->getSpriteIndex();
            cell.cracked = cell.type == GearType::SOLID_GEAR && showsCracked(*gear);
        }
    }
    return snapshot;
}

// The test is one-sided: a frozen gear is never joined to a group, yet a walk that starts on one
// can still reach a normal gear of the same number.
bool BoardSnapshot::matches(const Cell& neighbour, const Cell& from) const {
    // Matching is judged by the neighbour's own rule: frozen and mega gears answer no to everyone.
    if (neighbour.type == GearType::FROZEN_GEAR || neighbour.type == GearType::MEGA_GEAR) {
        return false;
    }
    switch (levelType) {
        case LevelType::NUMBER_MATCH:
            return neighbour.number == from.number;
        case LevelType::COLOR_MATCH:
            return neighbour.sprite == from.sprite;
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return neighbour.number == from.number && neighbour.sprite == from.sprite;
    }
    return false;
}

bool BoardSnapshot::identical(const Cell& a, const Cell& b) {
    return a.number == b.number && a.sprite == b.sprite;
}

// Rows count upwards, so row + 1 is the cell above. With size 8, cell 19 is row 2, column 3, and
// its neighbours are 27, 20, 11 and 18. The bounds test must come first, since the grid is indexed
// right after it.
void BoardSnapshot::neighbours(const Grid& grid, int cell, int (&result)[4]) const {
    const int row = cell / size;
    const int column = cell % size;
    const int steps[4][2] = {{row + 1, column}, {row, column + 1}, {row - 1, column}, {row, column - 1}};
    for (int i = 0; i < 4; ++i) {
        const auto [r, c] = steps[i];
        result[i] = contains(r, c) && grid[index(r, c)].present ? r * size + c : -1;
    }
}

// The walk of a swapped gear. The gear itself is passed in, apart from the grid, because a gear that has just
// turned into a mega gear is still walked from as it was.
void BoardSnapshot::walkOptimised(const Grid& grid, int cell, const Cell& gear, Walk& walk) const {
    // The matched list is also the record of visited cells, which is what ends the recursion.
    if (holds(walk.matched, cell)) {
        return;
    }
    walk.matched.push_back(cell);
    walk.identicalRun.push_back(cell);
    int next[4];
    neighbours(grid, cell, next);
    for (int neighbour : next) {
        if (neighbour < 0) {
            continue;
        }
        const Cell& other = grid[static_cast<std::size_t>(neighbour)];
        if (!matches(other, gear)) {
            continue;
        }
        // Each gear is compared with the one before it, not with the start, and the run is cleared
        // even if the neighbour was already walked. Take a row a, b, c of one number with sprites
        // 1, 1, 3, walked from a: stepping to c clears the run, c enters it, and looking back at b
        // clears it again. The group is still three cells, but the run is empty.
        if (!identical(other, gear)) {
            walk.identicalRun.clear();
        }
        walkOptimised(grid, neighbour, other, walk);
    }
}

// Turns the first cell of a long enough run into a mega gear and returns how many were made, 0 or
// 1. That cell leaves the matched list, so callers lower their threshold by the returned number.
// The threshold must be at least 1, as an empty run has no front.
int BoardSnapshot::makeMegaGear(Grid& grid, Walk& walk, int megaThreshold) {
    if (static_cast<int>(walk.identicalRun.size()) < megaThreshold) {
        return 0;
    }
    const int cell = walk.identicalRun.front();
    std::erase(walk.matched, cell);
    Cell& turned = grid[static_cast<std::size_t>(cell)];
    turned.type = GearType::MEGA_GEAR;
    turned.cracked = false;
    // Its colour is drawn at random: nothing matches a mega gear, so it does not matter here.
    turned.sprite = 0;
    return 1;
}

void BoardSnapshot::walkWithCount(const Grid& grid, int cell, CellList& pool, std::vector<int>& rows,
                                  std::vector<int>& columns) const {
    if (pool.empty()) {
        return;
    }
    // Taking the cell out of the pool keeps the walk from returning to it. The start may be
    // missing from the pool when it has become a mega gear; the walk still sets out from there.
    std::erase(pool, cell);
    int next[4];
    neighbours(grid, cell, next);
    for (int i = 0; i < 4; ++i) {
        if (next[i] < 0 || !holds(pool, next[i])) {
            continue;
        }
        // Odd places in the neighbour order are right and left, so the step runs along a row; even
        // ones run along a column. With size 8 and a group of 16, 17, 18, only row 2 is recorded.
        if (i % 2 == 1) {
            insertOnce(rows, cell / size);
        } else {
            insertOnce(columns, cell % size);
        }
        walkWithCount(grid, next[i], pool, rows, columns);
    }
}

// Adds one swapped gear's group to the final cells if it is complete. A sweep enlarges own, which
// is the other list in the second call, but only after own has met its threshold, so the second
// call's test comes out the same.
void BoardSnapshot::addMatchingList(const Grid& grid, int cell, CellList& own, const CellList& other,
                                    CellList& finalCells, int ownMega, int otherMega, int threshold) const {
    if (static_cast<int>(own.size()) < threshold - ownMega) {
        return;
    }
    // When both swapped gears complete a group, each group grows by the whole lines it runs along.
    if (static_cast<int>(other.size()) >= threshold - otherMega) {
        std::vector<int> rows;
        std::vector<int> columns;
        // The walk empties its pool, so it gets a copy and the group itself survives.
        CellList pool = own;
        walkWithCount(grid, cell, pool, rows, columns);
        for (int row : rows) {
            for (int column = 0; column < size; ++column) {
                if (grid[index(row, column)].present) {
                    insertOnce(own, row * size + column);
                }
            }
        }
        for (int column : columns) {
            for (int row = 0; row < size; ++row) {
                if (grid[index(row, column)].present) {
                    insertOnce(own, row * size + column);
                }
            }
        }
    }
    for (int member : own) {
        insertOnce(finalCells, member);
    }
}

// An uncracked solid gear withstands any removal, while a frozen one gives way only to a mega
// gear.
bool BoardSnapshot::resists(const Cell& cell, bool fromMegaGear) {
    if (cell.type == GearType::SOLID_GEAR) {
        return !cell.cracked;
    }
    return cell.type == GearType::FROZEN_GEAR && !fromMegaGear;
}

BoardSnapshot::Outcome BoardSnapshot::trySwap(int rowA, int columnA, int rowB, int columnB, int threshold,
                                              int megaThreshold) const {
    Outcome outcome;
    if (!contains(rowA, columnA) || !contains(rowB, columnB)) {
        return outcome;
    }
    const int first = rowA * size + columnA;
    const int second = rowB * size + columnB;
    if (first == second || !cells[static_cast<std::size_t>(first)].present ||
        !cells[static_cast<std::size_t>(second)].present) {
        return outcome;
    }
    Grid grid = cells;
    std::swap(grid[static_cast<std::size_t>(first)], grid[static_cast<std::size_t>(second)]);
    // The second pick now stands in the first pick's cell, and the other way round.
    const int secondCell = first;
    const int firstCell = second;
    // Both gears are copied before any mega gear is made, since either cell may be the one that
    // turns.
    const Cell secondGear = grid[static_cast<std::size_t>(secondCell)];
    const Cell firstGear = grid[static_cast<std::size_t>(firstCell)];

    Walk secondWalk;
    walkOptimised(grid, secondCell, secondGear, secondWalk);
    const int secondMega = makeMegaGear(grid, secondWalk, megaThreshold);
    Walk firstWalk;
    walkOptimised(grid, firstCell, firstGear, firstWalk);
    const int firstMega = makeMegaGear(grid, firstWalk, megaThreshold);

    outcome.megaGearsMade = secondMega + firstMega;
    // A run of four leaves three matched cells and one mega gear, so with a threshold of 3 only
    // two cells are needed.
    outcome.stands = static_cast<int>(secondWalk.matched.size()) >= threshold - secondMega ||
                     static_cast<int>(firstWalk.matched.size()) >= threshold - firstMega;
    if (!outcome.stands) {
        outcome.megaGearsMade = 0;
        return outcome;
    }
    CellList finalCells;
    addMatchingList(grid, secondCell, secondWalk.matched, firstWalk.matched, finalCells, secondMega,
                    firstMega, threshold);
    addMatchingList(grid, firstCell, firstWalk.matched, secondWalk.matched, finalCells, firstMega, secondMega,
                    threshold);
    // Mega gears were taken out of the matched lists, so they are counted here. Four identical
    // gears in a row, without a sweep, give 1 + 3 = 4 removed.
    outcome.removed = outcome.megaGearsMade;
    if (static_cast<int>(finalCells.size()) >= threshold - outcome.megaGearsMade) {
        for (int cell : finalCells) {
            if (!resists(grid[static_cast<std::size_t>(cell)], false)) {
                ++outcome.removed;
            }
        }
    }
    return outcome;
}

BoardSnapshot::Outcome BoardSnapshot::tryMegaGear(int row, int column) const {
    Outcome outcome;
    if (!contains(row, column) || at(row, column).type != GearType::MEGA_GEAR || !at(row, column).present) {
        return outcome;
    }
    outcome.stands = true;
    const int number = at(row, column).number;
    // The tapped gear is counted too, as it has its own number and does not resist. With two
    // normal gears and one uncracked solid gear of that number, the result is 3.
    for (const Cell& cell : cells) {
        if (cell.present && cell.number == number && !resists(cell, true)) {
            ++outcome.removed;
        }
    }
    return outcome;
}
