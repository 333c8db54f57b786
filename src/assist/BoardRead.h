#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "board/Gear.h"
#include "boardmodel/BoardModel.h"
#include "boardmodel/CellSet.h"
#include "engine/Ref.h"

class Board;
class BoardController;

// The board of one search, read once into a board model, on which the search walks its matching groups;
// each group comes back as the gears of the board, in the order Gear::traverse adds them. A walk neither
// allocates nor touches reference counts. A gear that does not stand in its own cell of the board read, or
// a board holding a gear of another controller, is walked by the gears themselves.
class BoardRead {
public:
    using Group = std::vector<Gear*>;
    // A group as cells of the board read, a bit per cell.
    struct GroupCells {
        std::uint64_t cells = 0;
        int size = 0;
    };

    // Starts a search on the board of the controller; the first walk's gear names it when none is given.
    void begin(const engine::Ref<BoardController>& controller);
    void begin();
    // Ends the search and lets go of the controller.
    void end();

    // The group of the start gear, the start first. Valid until the next walk; the board holds its gears
    // for as long as the search runs.
    const Group& walk(Gear& start);
    // The cell the gear stands in on the board read, the only cell holding it; -1 for a gear off the board
    // read, and for every gear when some gear of the board stands out of its own cell.
    int cellOf(const Gear& gear) {
        if (!bound_) {
            bind(gear.boardController);
        }
        // A gear out of its cell could stand in some other cell too: then only the gears themselves tell.
        return everyGearInItsCell_ && readsItself(gear) ? BoardModel::cellOf(gear.getRow(), gear.getColumn())
                                                        : -1;
    }
    // The cells of the group walk() gives for the gear of the cell, a cell from cellOf. A group is walked
    // once per search, whichever of its gears asks for it: the keys of one search share it.
    GroupCells groupCells(int cell) {
        const std::uint64_t bit = std::uint64_t{1} << cell;
        if ((linked_ & bit) == 0 && keys_[static_cast<std::size_t>(cell)] != kJoinsNobody) {
            return {bit, 1};  // no neighbour of its key
        }
        if ((knownGroups_ & bit) == 0) {
            findGroup(cell);
        }
        return groupOf_[static_cast<std::size_t>(cell)];
    }
    // Whether the gears of the board read all stand in their own cells and belong to its controller: then a
    // search may take gears for cells (joiningCell).
    bool readsCells() const { return bound_ && onlyOwnGears_ && everyGearInItsCell_; }
    // The cell of a gear that stands in it on the board read and joins others by its key; -1 for any other
    // gear. For a search whose board readsCells().
    int joiningCell(const Gear& gear) const {
        const auto row = static_cast<unsigned>(gear.getRow());
        const auto column = static_cast<unsigned>(gear.getColumn());
        const auto size = static_cast<unsigned>(model_.size());
        if (row >= size || column >= size) {
            return -1;
        }
        const int cell = BoardModel::cellOf(static_cast<int>(row), static_cast<int>(column));
        const auto at = static_cast<std::size_t>(cell);
        return gears_[at] == &gear && keys_[at] != kJoinsNobody ? cell : -1;
    }
    // The cells that have a neighbour of their key: those standing in a group of two or more.
    std::uint64_t linkedCells() const { return linked_; }
    Gear& gearAt(int cell) const { return *gears_[static_cast<std::size_t>(cell)]; }
    // The board of the search (absent when its controller is gone or has none).
    const Board* board() const { return board_; }
    const BoardModel& model() const { return model_; }

    static bool holds(const Group& group, const Gear* gear);

private:
    void bind(const engine::Ref<BoardController>& controller);
    bool readsItself(const Gear& start) const {
        return onlyOwnGears_ && model_.contains(start.getRow(), start.getColumn()) &&
               gears_[static_cast<std::size_t>(BoardModel::cellOf(start.getRow(), start.getColumn()))] ==
                   &start;
    }
    // Reads the gears of the bound board into the model, the keys and the links, by the level type's rule.
    template <LevelType type>
    void readGears(int size);
    void findGroup(int cell);
    static constexpr int kJoinsNobody = std::numeric_limits<int>::min();
    static std::array<int, BoardModel::kCells> filledKeys() {
        std::array<int, BoardModel::kCells> keys{};
        keys.fill(kJoinsNobody);
        return keys;
    }

    bool bound_ = false;
    // Held (not only referred to) so that the board stays put while the search runs.
    std::shared_ptr<BoardController> controller_;
    const Board* board_ = nullptr;
    BoardModel model_;
    std::array<Gear*, BoardModel::kCells> gears_{};
    bool onlyOwnGears_ = false;
    bool everyGearInItsCell_ = false;
    LevelType levelType_ = LevelType::NUMBER_MATCH;
    CellSet cells_;
    // Each cell's match key; kJoinsNobody for an empty cell and a gear that joins no group.
    std::array<int, BoardModel::kCells> keys_ = filledKeys();
    // The cells whose gear has a same-key neighbour to the right, and above: the links groups grow along.
    std::uint64_t linkRight_ = 0;
    std::uint64_t linkUp_ = 0;
    std::uint64_t linked_ = 0;  // the cells at either end of a link
    // Each cell's group, for the cells of knownGroups_.
    std::array<GroupCells, BoardModel::kCells> groupOf_{};
    std::uint64_t knownGroups_ = 0;
    Group group_;
    // The gears of a walk made by the gears themselves, held while the search uses them.
    std::vector<std::shared_ptr<Gear>> walkedByGears_;
};
