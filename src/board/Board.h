#pragma once

#include <memory>
#include <vector>

#include "engine/Math.h"

class Gear;

// The square grid of cells and the gear standing in each; row 0 is the bottom row, column 0 the leftmost.
class Board {
public:
    using Grid = std::vector<std::vector<std::shared_ptr<Gear>>>;  // [row][column]

    explicit Board(int size);

    Grid& GetGears() { return gears; }
    const Grid& GetGears() const { return gears; }
    int getSize() const { return size; }

    // Absent for an empty cell and for a cell outside the grid.
    std::shared_ptr<Gear> GetGear(int row, int column) const;
    // Cells outside the grid are ignored.
    void setGear(int row, int column, std::shared_ptr<Gear> gear);
    // A gear whose view has already gone no longer counts as standing in its cell.
    bool hasGear(int row, int column) const;
    // The gear in the cell nearest to a scene position (only x and y count).
    std::shared_ptr<Gear> getClosestGear(engine::Vec3 position) const;

    bool contains(int row, int column) const {
        return row >= 0 && row < size && column >= 0 && column < size;
    }

private:
    int size;
    Grid gears;
    float gearScaleFactor;
    float minXAdd;
    float minYAdd;
};
