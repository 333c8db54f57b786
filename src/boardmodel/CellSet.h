#pragma once

#include <array>
#include <cstdint>

// Cells of a board model (row * 8 + column) in the order they were added, with a bit per cell for the
// membership test: the lists the group walks fill, without allocating and without searching.
class CellSet {
public:
    bool contains(int cell) const { return (mask >> cell & 1u) != 0; }
    // False when the cell is in already.
    bool insert(int cell) {
        if (contains(cell)) {
            return false;
        }
        mask |= bit(cell);
        cells[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(cell);
        return true;
    }
    // Keeps the order of the others.
    void erase(int cell);
    void clear() {
        mask = 0;
        count = 0;
    }

    int size() const { return count; }
    bool empty() const { return count == 0; }
    int front() const { return cells[0]; }
    int back() const { return cells[static_cast<std::size_t>(count - 1)]; }
    int operator[](int index) const { return cells[static_cast<std::size_t>(index)]; }
    const std::uint8_t* begin() const { return cells.data(); }
    const std::uint8_t* end() const { return cells.data() + count; }
    std::uint64_t bits() const { return mask; }

private:
    static std::uint64_t bit(int cell) { return std::uint64_t{1} << cell; }

    std::uint64_t mask = 0;
    int count = 0;
    std::array<std::uint8_t, 64> cells{};
};
