/*
 * Depth-first walks that recurse over the four neighbours, sharing their cell sets by reference. A
 * cell already in the group, or gone from the pool, ends its branch, so loops of gears cannot
 * recurse for ever. A group that already holds the start ends its walk at once.
 */
#include "boardmodel/GroupWalk.h"

#include "boardmodel/GearRules.h"

namespace group_walk {

void group(const BoardModel& board, int start, const ModelGear& startGear, LevelType levelType,
           CellSet& group, int limit) {
    if (group.size() >= limit || !group.insert(start)) {
        return;
    }
    for (int direction = 0; direction < 4; ++direction) {
        const int next = board.neighbour(start, direction);
        if (next >= 0 && gear_rules::joins(board.at(next), startGear, levelType)) {
            group_walk::group(board, next, board.at(next), levelType, group, limit);
        }
    }
}

void groupAndRun(const BoardModel& board, int start, const ModelGear& startGear, LevelType levelType,
                 CellSet& group, CellSet& run) {
    if (!group.insert(start)) {
        return;
    }
    run.insert(start);
    for (int direction = 0; direction < 4; ++direction) {
        const int next = board.neighbour(start, direction);
        if (next < 0) {
            continue;
        }
        const ModelGear& gear = board.at(next);
        if (!gear_rules::joins(gear, startGear, levelType)) {
            continue;
        }
        // Also for a gear already in the group: the run is judged step by step.
        if (!gear_rules::identical(gear, startGear)) {
            // Colour match, gears 2, 2, 5 in a row from the left: the step to 5 leaves only 5 in
            // the run, and its look back at the 2 empties it, as that call returns before
            // inserting.
            run.clear();
        }
        groupAndRun(board, next, gear, levelType, group, run);
    }
}

void links(const BoardModel& board, int start, CellSet& pool, std::uint8_t& rows, std::uint8_t& columns) {
    if (pool.empty()) {
        return;
    }
    pool.erase(start);
    for (int direction = 0; direction < 4; ++direction) {
        const int next = board.neighbour(start, direction);
        // Only links to cells still in the pool count: round a 2x2 square the fourth, back to the
        // start, marks nothing.
        if (next < 0 || !pool.contains(next)) {
            continue;
        }
        if (direction % 2 == 1) {
            rows = static_cast<std::uint8_t>(rows | 1u << BoardModel::rowOf(start));
        } else {
            columns = static_cast<std::uint8_t>(columns | 1u << BoardModel::columnOf(start));
        }
        links(board, next, pool, rows, columns);
    }
}

}  // namespace group_walk
