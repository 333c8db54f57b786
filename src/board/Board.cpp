#include "board/Board.h"

#include <algorithm>
#include <cmath>

#include "board/Gear.h"
#include "board/GearView.h"

Board::Board(int boardSize)
    : size(std::max(boardSize, 0)),
      gears(static_cast<std::size_t>(size),
            std::vector<std::shared_ptr<Gear>>(static_cast<std::size_t>(size))),
      gearScaleFactor(0.6f),
      minXAdd(2.08f),
      minYAdd(2.54f) {}

std::shared_ptr<Gear> Board::GetGear(int row, int column) const {
    if (!contains(row, column)) {
        return nullptr;
    }
    return gears[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void Board::setGear(int row, int column, std::shared_ptr<Gear> gear) {
    if (!contains(row, column)) {
        return;
    }
    gears[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(gear);
}

bool Board::hasGear(int row, int column) const {
    auto gear = GetGear(row, column);
    return gear != nullptr && static_cast<bool>(gear->getGearView());
}

std::shared_ptr<Gear> Board::getClosestGear(engine::Vec3 position) const {
    // std::nearbyint rounds halfway values to the even neighbour under the default rounding mode.
    const float column = std::nearbyint((position.x + minXAdd) / gearScaleFactor);
    const float row = std::nearbyint((position.y + minYAdd) / gearScaleFactor);
    // Far outside the grid (or not a number): no cell, and no out-of-range conversion to int.
    if (!(std::fabs(column) <= static_cast<float>(size)) || !(std::fabs(row) <= static_cast<float>(size))) {
        return nullptr;
    }
    return GetGear(static_cast<int>(row), static_cast<int>(column));
}
