#pragma once

#include <array>
#include <cstdint>

#include "boardmodel/GearType.h"
#include "boardmodel/LevelType.h"

// One gear as the rules see it: its kind, number and colour, and what it has counted so far.
struct ModelGear {
    bool present = false;
    GearType kind = GearType::NORMAL_GEAR;
    std::int8_t number = 0;
    std::int8_t colour = 0;  // the colour sprite's index
    // A solid gear: the hits it has taken. A timer, number-change or colour-change gear: the completed moves
    // it has counted.
    std::int8_t state = 0;

    bool operator==(const ModelGear&) const = default;
};

// What decides a level's matches: the level type and the group sizes.
struct MatchRules {
    LevelType levelType = LevelType::NUMBER_MATCH;
    int threshold = 3;      // gears in a group that a removal takes
    int megaThreshold = 4;  // identical gears in a run that make a mega gear
};

// The board as plain values: up to 8 x 8 cells, row 0 at the bottom, each empty or holding one gear. It
// knows nothing of the game's objects, so a copy costs a few hundred bytes and no allocation.
class BoardModel {
public:
    static constexpr int kMaxSize = 8;
    static constexpr int kCells = kMaxSize * kMaxSize;

    // A size outside 0 to 8 is taken as the nearest one.
    explicit BoardModel(int size = kMaxSize);

    // Cells are numbered row * 8 + column whatever the size, so that a cell's number never changes.
    static int cellOf(int row, int column) { return row * kMaxSize + column; }
    static int rowOf(int cell) { return cell / kMaxSize; }
    static int columnOf(int cell) { return cell % kMaxSize; }

    int size() const { return size_; }
    bool contains(int row, int column) const {
        return row >= 0 && row < size_ && column >= 0 && column < size_;
    }
    bool containsCell(int cell) const {
        return cell >= 0 && cell < kCells && contains(rowOf(cell), columnOf(cell));
    }
    ModelGear& at(int cell) { return cells_[static_cast<std::size_t>(cell)]; }
    const ModelGear& at(int cell) const { return cells_[static_cast<std::size_t>(cell)]; }
    ModelGear& at(int row, int column) { return at(cellOf(row, column)); }
    const ModelGear& at(int row, int column) const { return at(cellOf(row, column)); }

    // The neighbour cell in the order every walk takes them: 0 above, 1 right, 2 below, 3 left; -1 off the
    // board or for an empty cell.
    int neighbour(int cell, int direction) const;

    bool operator==(const BoardModel&) const = default;

private:
    int size_;
    std::array<ModelGear, kCells> cells_{};
};
