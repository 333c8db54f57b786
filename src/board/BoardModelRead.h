#pragma once

#include "boardmodel/BoardModel.h"

class Board;
class Gear;

// The board's gears as plain values, for the searches and predictions that try many moves on it.
BoardModel readBoardModel(const Board& board);
ModelGear modelGearOf(const Gear& gear);
// The level type being played, whose rules the gears of the board answer by.
LevelType levelTypeInPlay();
