#pragma once

#include <optional>

class Board;

// Tries every swap of two gears of the board, by the rule the player's swaps are judged by: a swap stands
// when either swapped gear then belongs to a matching group of at least the threshold. Slow and sure, for
// checking the move finder; the board is read once into a board model and its gears are left untouched.
// Rules of the level type being played.
class ExhaustiveMoveSearch {
public:
    struct Swap {
        int rowA = 0;
        int columnA = 0;
        int rowB = 0;
        int columnB = 0;
    };

    // Meant for a quiet board: swaps of two gears that walk alike (same value and same kind of rule) are
    // skipped, since they change no group.
    static std::optional<Swap> findMove(const Board& board, int thresholdMatchCount);
    // Whether this one swap would stand; false when either cell is off the board or empty.
    static bool stands(const Board& board, const Swap& swap, int thresholdMatchCount);
    static bool hasMove(const Board& board, int thresholdMatchCount) {
        return findMove(board, thresholdMatchCount).has_value();
    }
};
