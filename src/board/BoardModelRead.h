#pragma once

#include <cstdint>

#include "board/Gear.h"
#include "boardmodel/BoardModel.h"

class Board;

// The board's gears as plain values, for the searches and predictions that try many moves on it.
BoardModel readBoardModel(const Board& board);
// What a solid, timer, number-change or colour-change gear has counted so far; 0 for the other kinds.
int countedState(const Gear& gear);
// Field by field into the cell, with no whole copy of a value assembled on the way: the move finder reads
// every gear of the board on each search.
inline void readModelGear(const Gear& gear, ModelGear& cell) {
    cell.present = true;
    cell.kind = gear.getGearType();
    cell.number = static_cast<std::int8_t>(gear.getNumber());
    cell.colour = static_cast<std::int8_t>(gear.getSpriteIndex());
    cell.state = static_cast<std::int8_t>(cell.kind == GearType::NORMAL_GEAR ? 0 : countedState(gear));
}
inline ModelGear modelGearOf(const Gear& gear) {
    ModelGear cell;
    readModelGear(gear, cell);
    return cell;
}
// The level type being played, whose rules the gears of the board answer by.
LevelType levelTypeInPlay();
