#include "assist/BoardRead.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/Gear.h"
#include "boardmodel/GearRules.h"
#include "boardmodel/GroupWalk.h"

void BoardRead::begin(const engine::Ref<BoardController>& controller) {
    end();
    bind(controller);
}

void BoardRead::begin() {
    end();
}

void BoardRead::end() {
    bound_ = false;
    controller_.reset();
    board_ = nullptr;
    walkedByGears_.clear();
}

void BoardRead::bind(const engine::Ref<BoardController>& controller) {
    // One lock per search instead of one per neighbour.
    controller_ = controller.weak().lock();
    board_ = controller_ && !controller_->isDestroyed() ? controller_->getBoard().get() : nullptr;
    bound_ = true;
    knownGroups_ = 0;
    everyGearInItsCell_ = false;
    onlyOwnGears_ = board_ != nullptr && board_->getSize() <= BoardModel::kMaxSize;
    if (!onlyOwnGears_) {
        return;
    }
    levelType_ = levelTypeInPlay();
    model_ = BoardModel(board_->getSize());
    gears_.fill(nullptr);
    everyGearInItsCell_ = true;
    const auto& rows = board_->GetGears();
    for (int row = 0; row < model_.size(); ++row) {
        for (int column = 0; column < model_.size(); ++column) {
            Gear* gear = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].get();
            if (gear == nullptr) {
                continue;
            }
            const auto& owner = gear->boardController.weak();
            onlyOwnGears_ =
                onlyOwnGears_ && !owner.owner_before(controller_) && !controller_.owner_before(owner);
            everyGearInItsCell_ = everyGearInItsCell_ && gear->getRow() == row && gear->getColumn() == column;
            model_.at(row, column) = modelGearOf(*gear);
            gears_[static_cast<std::size_t>(BoardModel::cellOf(row, column))] = gear;
        }
    }
}

bool BoardRead::holds(const Group& group, const Gear* gear) {
    return std::find(group.begin(), group.end(), gear) != group.end();
}

bool BoardRead::readsItself(const Gear& start) const {
    return onlyOwnGears_ && model_.contains(start.getRow(), start.getColumn()) &&
           gears_[static_cast<std::size_t>(BoardModel::cellOf(start.getRow(), start.getColumn()))] == &start;
}

int BoardRead::cellOf(const Gear& gear) {
    if (!bound_) {
        bind(gear.boardController);
    }
    // A gear out of its cell could stand in some other cell too: then only the gears themselves tell.
    return everyGearInItsCell_ && readsItself(gear) ? BoardModel::cellOf(gear.getRow(), gear.getColumn())
                                                    : -1;
}

std::uint64_t BoardRead::groupCells(int cell) {
    const std::uint64_t bit = std::uint64_t{1} << cell;
    if ((knownGroups_ & bit) != 0) {
        return groupOf_[static_cast<std::size_t>(cell)];
    }
    const ModelGear& start = model_.at(cell);
    cells_.clear();
    group_walk::group(model_, cell, start, levelType_, cells_);
    const std::uint64_t group = cells_.bits();
    if (gear_rules::matchKey(start, levelType_)) {
        // Every gear the walk took in joins by the same value as the start, so a walk from any of them
        // ends on the same cells.
        for (int member : cells_) {
            groupOf_[static_cast<std::size_t>(member)] = group;
        }
        knownGroups_ |= group;
    } else {
        // A gear that joins nobody still takes in its neighbours, which do not take it in.
        groupOf_[static_cast<std::size_t>(cell)] = group;
        knownGroups_ |= bit;
    }
    return group;
}

const BoardRead::Group& BoardRead::walk(Gear& start) {
    if (!bound_) {
        bind(start.boardController);
    }
    group_.clear();
    if (!readsItself(start)) {
        // Odd cases only (tests, gears just taken off the board): the gears' own walk.
        walkedByGears_.clear();
        start.traverse(walkedByGears_);
        for (const auto& gear : walkedByGears_) {
            group_.push_back(gear.get());
        }
        return group_;
    }
    const int cell = BoardModel::cellOf(start.getRow(), start.getColumn());
    cells_.clear();
    group_walk::group(model_, cell, model_.at(cell), levelType_, cells_);
    for (int member : cells_) {
        group_.push_back(gears_[static_cast<std::size_t>(member)]);
    }
    return group_;
}
