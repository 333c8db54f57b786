#pragma once

#include <cstdint>

#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"

// The walks that find matching groups, neighbour by neighbour in the order above, right, below, left, each
// neighbour judged by its own rule against the gear it was reached from. The start gear is given apart from
// the board: a swapped gear is walked from as it was, also when its cell has changed meanwhile.
namespace group_walk {

// The group of the start, the start first, in the order the walk reaches its gears. Stops adding once the
// group holds `limit` gears.
void group(const BoardModel& board, int start, const ModelGear& startGear, LevelType levelType,
           CellSet& group, int limit = BoardModel::kCells);
// The group, and the run of identical gears the walk ends on: the run starts again at every step to a gear
// that matches but is not identical.
void groupAndRun(const BoardModel& board, int start, const ModelGear& startGear, LevelType levelType,
                 CellSet& group, CellSet& run);
// Walks the links between the cells of the pool from the start, taking each cell it reaches out of the pool:
// rows holding a link to the right or left and columns holding one up or down, as bits (1 << row).
void links(const BoardModel& board, int start, CellSet& pool, std::uint8_t& rows, std::uint8_t& columns);

}  // namespace group_walk
