#pragma once

#include <vector>

#include "board/GearType.h"
#include "board/LevelType.h"

class Board;

// A copy of the board's gear data on which the autoplay bot tries its moves: the group walks of the level
// type, runs of identical gears that make mega gears, dual matches that sweep whole rows and columns, and the
// gears that resist a removal. Nothing of the game is touched.
class BoardSnapshot {
public:
    struct Cell {
        bool present = false;
        GearType type = GearType::NORMAL_GEAR;
        int number = 0;
        int sprite = 0;
        bool cracked = false;  // a solid gear that has taken its first hit
    };

    // What one pick or swap would do at once, before anything falls.
    struct Outcome {
        bool stands = false;
        // Gears that leave the board: those the removal takes and those that turn into mega gears.
        int removed = 0;
        int megaGearsMade = 0;
    };

    BoardSnapshot(int size, LevelType levelType);
    static BoardSnapshot of(const Board& board, LevelType levelType);

    int getSize() const { return size; }
    LevelType getLevelType() const { return levelType; }
    bool contains(int row, int column) const {
        return row >= 0 && row < size && column >= 0 && column < size;
    }
    Cell& at(int row, int column) { return cells[index(row, column)]; }
    const Cell& at(int row, int column) const { return cells[index(row, column)]; }

    // The first pick at (rowA, columnA), the second at (rowB, columnB), as the player makes them.
    Outcome trySwap(int rowA, int columnA, int rowB, int columnB, int threshold = 3,
                    int megaThreshold = 4) const;
    // Selecting the mega gear in the cell: every gear of its number goes. Does not stand on other gears.
    Outcome tryMegaGear(int row, int column) const;

private:
    using Grid = std::vector<Cell>;
    using CellList = std::vector<int>;
    struct Walk {
        CellList matched;
        CellList identicalRun;
    };

    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row * size + column); }
    bool matches(const Cell& neighbour, const Cell& from) const;
    static bool identical(const Cell& a, const Cell& b);
    // The neighbour cells of a cell in the order every walk takes them: above, right, below, left; -1 off the
    // board or on an empty cell.
    void neighbours(const Grid& grid, int cell, int (&result)[4]) const;

    void walkOptimised(const Grid& grid, int cell, const Cell& gear, Walk& walk) const;
    static int makeMegaGear(Grid& grid, Walk& walk, int megaThreshold);
    void walkWithCount(const Grid& grid, int cell, CellList& pool, std::vector<int>& rows,
                       std::vector<int>& columns) const;
    void addMatchingList(const Grid& grid, int cell, CellList& own, const CellList& other,
                         CellList& finalCells, int ownMega, int otherMega, int threshold) const;
    static bool resists(const Cell& cell, bool fromMegaGear);

    int size;
    LevelType levelType;
    Grid cells;
};
