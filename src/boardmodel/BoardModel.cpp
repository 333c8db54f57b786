/*
 * Clamps the board size and finds occupied neighbours through paired step tables.
 */
#include "boardmodel/BoardModel.h"

#include <algorithm>

namespace {

// Both tables are read at the same index: direction 1 is row +0, column +1.
constexpr int kRowSteps[4] = {1, 0, -1, 0};
constexpr int kColumnSteps[4] = {0, 1, 0, -1};

}  // namespace

BoardModel::BoardModel(int size) : size_(std::clamp(size, 0, kMaxSize)) {}

int BoardModel::neighbour(int cell, int direction) const {
    const int row = rowOf(cell) + kRowSteps[direction];
    const int column = columnOf(cell) + kColumnSteps[direction];
    // Checked before numbering: column 8 of row 0 would otherwise become cell 8, the start of row
    // 1.
    if (!contains(row, column)) {
        return -1;
    }
    const int next = cellOf(row, column);
    return at(next).present ? next : -1;
}
