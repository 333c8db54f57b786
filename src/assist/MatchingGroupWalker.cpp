#include "assist/MatchingGroupWalker.h"

#include <algorithm>

#include "board/Board.h"
#include "board/BoardController.h"
#include "board/Gear.h"

namespace {

// Row and column offsets of the neighbours, in Gear::getGear's order: above, right, below, left.
constexpr int kNeighbourRows[4] = {1, 0, -1, 0};
constexpr int kNeighbourColumns[4] = {0, 1, 0, -1};

// A prefetch of the whole of a gear's own fields; walks read the kind, the cell, the controller and what
// the matching rules compare.
void prefetchGear(const Gear* gear) {
    const auto* bytes = reinterpret_cast<const char*>(gear);
    for (std::size_t offset = 0; offset < sizeof(Gear); offset += 64) {
        __builtin_prefetch(bytes + offset);
    }
    __builtin_prefetch(bytes + sizeof(Gear) - 1);
}

}  // namespace

void MatchingGroupWalker::begin(const engine::Ref<BoardController>& controller) {
    end();
    bind(controller);
}

void MatchingGroupWalker::begin() {
    end();
}

void MatchingGroupWalker::end() {
    bound_ = false;
    controller_.reset();
    board_ = nullptr;
    foreign_.clear();
}

void MatchingGroupWalker::bind(const engine::Ref<BoardController>& controller) {
    // Held (not only referred to) so that the board stays put while the search runs; one lock per search
    // instead of one per neighbour.
    controller_ = controller.weak().lock();
    board_ = controller_ && !controller_->isDestroyed() ? controller_->getBoard().get() : nullptr;
    bound_ = true;
    if (board_ != nullptr) {
        // The rows are read by every walk that follows.
        for (const auto& row : board_->GetGears()) {
            if (!row.empty()) {
                __builtin_prefetch(row.data());
                __builtin_prefetch(&row.back());
            }
        }
    }
}

void MatchingGroupWalker::prefetchAround(const std::vector<std::shared_ptr<Gear>>& gears) const {
    // A search reads a few gears of each of many boards, which are seldom in the cache; its time goes in
    // waiting for memory, one load after another. Asking for all of them first lets the loads overlap.
    for (const auto& gear : gears) {
        prefetchGear(gear.get());
    }
    if (board_ == nullptr) {
        return;
    }
    const auto& cells = board_->GetGears();
    for (const auto& gear : gears) {
        if (!gear) {
            continue;
        }
        for (int index = 0; index < 4; ++index) {
            const int r = gear->getRow() + kNeighbourRows[index];
            const int c = gear->getColumn() + kNeighbourColumns[index];
            if (board_->contains(r, c)) {
                if (const Gear* next =
                        cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get()) {
                    prefetchGear(next);
                }
            }
        }
    }
}

bool MatchingGroupWalker::holds(const Group& group, const Gear* gear) {
    return std::find(group.begin(), group.end(), gear) != group.end();
}

const MatchingGroupWalker::Group& MatchingGroupWalker::walk(Gear& start) {
    if (!bound_) {
        bind(start.boardController);
    }
    group_.clear();
    visit(start);
    return group_;
}

void MatchingGroupWalker::visit(Gear& gear) {
    if (holds(group_, &gear)) {
        return;
    }
    const auto& owner = gear.boardController.weak();
    if (owner.owner_before(controller_) || controller_.owner_before(owner)) {
        visitForeign(gear);
        return;
    }
    group_.push_back(&gear);
    if (board_ == nullptr) {
        return;
    }
    const auto& cells = board_->GetGears();
    const int row = gear.getRow();
    const int column = gear.getColumn();
    for (int index = 0; index < 4; ++index) {
        const int r = row + kNeighbourRows[index];
        const int c = column + kNeighbourColumns[index];
        if (!board_->contains(r, c)) {
            continue;
        }
        Gear* next = cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get();
        if (next != nullptr && next->doesMatch(gear)) {
            visit(*next);
        }
    }
}

void MatchingGroupWalker::visitForeign(Gear& gear) {
    group_.push_back(&gear);
    for (int index = 0; index < 4; ++index) {
        foreign_.push_back(gear.getGear(index));
        Gear* next = foreign_.back().get();
        if (next != nullptr && next->doesMatch(gear)) {
            visit(*next);
        }
    }
}
