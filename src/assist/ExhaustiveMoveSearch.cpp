#include "assist/ExhaustiveMoveSearch.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Gear.h"

namespace {

// The board as cells of gears, on which swaps are tried without moving any gear.
class Cells {
public:
    explicit Cells(const Board& board) : size(board.getSize()), gears(static_cast<std::size_t>(size * size)) {
        for (int row = 0; row < size; ++row) {
            for (int column = 0; column < size; ++column) {
                gears[index(row, column)] = board.GetGear(row, column).get();
            }
        }
    }

    int cellCount() const { return size * size; }
    const Gear* at(int cell) const { return gears[static_cast<std::size_t>(cell)]; }
    void swap(int a, int b) {
        std::swap(gears[static_cast<std::size_t>(a)], gears[static_cast<std::size_t>(b)]);
    }

    // The size of the group a walk from the cell collects, as Gear::traverse walks it: each neighbour judged
    // by its own rule against the gear it was reached from. Stops counting at the limit.
    int groupSize(int start, int limit) const {
        std::vector<int> visited;
        walk(start, visited, limit);
        return static_cast<int>(visited.size());
    }

    bool swapStands(int a, int b, int threshold) {
        swap(a, b);
        const bool result = groupSize(a, threshold) >= threshold || groupSize(b, threshold) >= threshold;
        swap(a, b);
        return result;
    }

    bool contains(int row, int column) const {
        return row >= 0 && row < size && column >= 0 && column < size;
    }
    int cellOf(int row, int column) const { return row * size + column; }
    int row(int cell) const { return cell / size; }
    int column(int cell) const { return cell % size; }

private:
    std::size_t index(int row, int column) const { return static_cast<std::size_t>(row * size + column); }

    void walk(int cell, std::vector<int>& visited, int limit) const {
        if (static_cast<int>(visited.size()) >= limit ||
            std::find(visited.begin(), visited.end(), cell) != visited.end()) {
            return;
        }
        visited.push_back(cell);
        const Gear& gear = *at(cell);
        const int r = row(cell);
        const int c = column(cell);
        const int neighbours[4][2] = {{r + 1, c}, {r, c + 1}, {r - 1, c}, {r, c - 1}};
        for (const auto& [nr, nc] : neighbours) {
            if (nr < 0 || nr >= size || nc < 0 || nc >= size) {
                continue;
            }
            const int next = nr * size + nc;
            const Gear* neighbour = at(next);
            if (neighbour != nullptr && neighbour->doesMatch(gear)) {
                walk(next, visited, limit);
            }
        }
    }

    int size;
    std::vector<const Gear*> gears;
};

}  // namespace

std::optional<ExhaustiveMoveSearch::Swap> ExhaustiveMoveSearch::findMove(const Board& board,
                                                                         int thresholdMatchCount) {
    Cells cells(board);
    const int count = cells.cellCount();
    for (int a = 0; a < count; ++a) {
        if (cells.at(a) == nullptr) {
            continue;
        }
        for (int b = a + 1; b < count; ++b) {
            if (cells.at(b) == nullptr) {
                continue;
            }
            if (cells.swapStands(a, b, thresholdMatchCount)) {
                return Swap{cells.row(a), cells.column(a), cells.row(b), cells.column(b)};
            }
        }
    }
    return std::nullopt;
}

bool ExhaustiveMoveSearch::stands(const Board& board, const Swap& swap, int thresholdMatchCount) {
    Cells cells(board);
    if (!cells.contains(swap.rowA, swap.columnA) || !cells.contains(swap.rowB, swap.columnB)) {
        return false;
    }
    const int a = cells.cellOf(swap.rowA, swap.columnA);
    const int b = cells.cellOf(swap.rowB, swap.columnB);
    if (a == b || cells.at(a) == nullptr || cells.at(b) == nullptr) {
        return false;
    }
    return cells.swapStands(a, b, thresholdMatchCount);
}
