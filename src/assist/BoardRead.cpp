#include "assist/BoardRead.h"

#include <algorithm>
#include <bit>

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
    onlyOwnGears_ = false;
    everyGearInItsCell_ = false;
    if (board_ == nullptr || board_->getSize() > BoardModel::kMaxSize) {
        return;
    }
    levelType_ = levelTypeInPlay();
    const int size = std::max(board_->getSize(), 0);
    if (model_.size() != size) {
        model_ = BoardModel(size);
        gears_.fill(nullptr);
        keys_.fill(kJoinsNobody);
    }
    switch (levelType_) {
        case LevelType::COLOR_MATCH:
            readGears<LevelType::COLOR_MATCH>(size);
            break;
        case LevelType::COLOR_AND_NUMBER_MATCH:
            readGears<LevelType::COLOR_AND_NUMBER_MATCH>(size);
            break;
        default:
            readGears<LevelType::NUMBER_MATCH>(size);  // the rules' own answer for an unknown type
            break;
    }
    linked_ = linkRight_ | linkRight_ << 1 | linkUp_ | linkUp_ << BoardModel::kMaxSize;
}

template <LevelType type>
void BoardRead::readGears(int size) {
    // Every cell of the board's size is written below; those outside it stay as a new model has them. The
    // loop keeps what it works out in locals, and writes the model's byte-sized fields, which may alias
    // anything, at the end of each cell: else members and gear fields would be loaded again after them.
    bool ownGears = true;
    bool inTheirCells = true;
    std::uint64_t linkRight = 0;
    std::uint64_t linkUp = 0;
    const auto& rows = board_->GetGears();
    // The gears lie apart on the heap: all are asked for before the first is read, so that their loads
    // overlap.
    for (int row = 0; row < size; ++row) {
        for (const auto& gear : rows[static_cast<std::size_t>(row)]) {
            __builtin_prefetch(gear.get());
        }
    }
    for (int row = 0; row < size; ++row) {
        const std::shared_ptr<Gear>* cells = rows[static_cast<std::size_t>(row)].data();
        int leftKey = kJoinsNobody;
        for (int column = 0; column < size; ++column) {
            const int cell = BoardModel::cellOf(row, column);
            const auto at = static_cast<std::size_t>(cell);
            Gear* gear = cells[column].get();
            gears_[at] = gear;
            if (gear == nullptr) {
                model_.at(cell) = ModelGear{};
                keys_[at] = kJoinsNobody;
                leftKey = kJoinsNobody;
                continue;
            }
            const auto& owner = gear->boardController.weak();
            ownGears = ownGears && !owner.owner_before(controller_) && !controller_.owner_before(owner);
            inTheirCells = inTheirCells && gear->getRow() == row && gear->getColumn() == column;
            // Read into a local; the model's cell is written last.
            const ModelGear read = modelGearOf(*gear);
            const int key = gear_rules::matchKey(read, type).value_or(kJoinsNobody);
            keys_[at] = key;
            // A link is found from its right or upper end, whose neighbour to the left or below is read
            // already.
            if (key != kJoinsNobody) {
                if (key == leftKey) {
                    linkRight |= std::uint64_t{1} << (cell - 1);
                }
                if (row > 0 && keys_[at - BoardModel::kMaxSize] == key) {
                    linkUp |= std::uint64_t{1} << (cell - BoardModel::kMaxSize);
                }
            }
            leftKey = key;
            model_.at(cell) = read;  // last: nothing of this cell is loaded after its stores
        }
    }
    onlyOwnGears_ = ownGears;
    everyGearInItsCell_ = inTheirCells;
    linkRight_ = linkRight;
    linkUp_ = linkUp;
}

bool BoardRead::holds(const Group& group, const Gear* gear) {
    return std::find(group.begin(), group.end(), gear) != group.end();
}

void BoardRead::findGroup(int cell) {
    const int key = keys_[static_cast<std::size_t>(cell)];
    if (key == kJoinsNobody) {
        // A gear that joins nobody still takes in its neighbours, which do not take it in: its group is its
        // own.
        cells_.clear();
        group_walk::group(model_, cell, model_.at(cell), levelType_, cells_);
        groupOf_[static_cast<std::size_t>(cell)] = {cells_.bits(), cells_.size()};
        knownGroups_ |= std::uint64_t{1} << cell;
        return;
    }
    // A neighbour joins when it has the same key: the walk's rule for a gear that joins others. The group
    // grows along the links between same-key neighbours until it takes in no more; every gear it took in
    // walks to the same cells, so the group is theirs as well.
    std::uint64_t group = std::uint64_t{1} << cell;
    for (std::uint64_t grown = 0; grown != group;) {
        grown = group;
        group |= (grown & linkRight_) << 1 | (grown >> 1 & linkRight_) |
                 (grown & linkUp_) << BoardModel::kMaxSize | (grown >> BoardModel::kMaxSize & linkUp_);
    }
    const GroupCells found{group, std::popcount(group)};
    for (std::uint64_t rest = group; rest != 0; rest &= rest - 1) {
        groupOf_[static_cast<std::size_t>(std::countr_zero(rest))] = found;
    }
    knownGroups_ |= group;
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
