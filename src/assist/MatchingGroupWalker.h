#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"

class Board;
class BoardController;
class Gear;

// Collects a gear's matching group the way Gear::traverse does, for searches that walk many groups in a row:
// the board is looked up once per search and its cells read directly, and the group is gathered as plain
// pointers into a list that is reused, so that a walk neither allocates nor touches reference counts.
class MatchingGroupWalker {
public:
    using Group = std::vector<Gear*>;

    // Starts a search on the board of the controller; the first walk's gear names it when none is given.
    // Neighbours of gears that belong to another controller are looked up the slow way.
    void begin(const engine::Ref<BoardController>& controller);
    void begin();
    // Ends the search and lets go of the controller.
    void end();

    // The group of the start gear, the start first, in the order Gear::traverse adds them. Valid until the
    // next walk; the board holds its gears for as long as the search runs.
    const Group& walk(Gear& start);
    // Asks the memory for the gears of the list and for their neighbours at once, ahead of walks from them.
    void prefetchAround(const std::vector<std::shared_ptr<Gear>>& gears) const;
    // The board of the search (absent when its controller is gone or has none).
    const Board* board() const { return board_; }

    static bool holds(const Group& group, const Gear* gear);

private:
    void bind(const engine::Ref<BoardController>& controller);
    void visit(Gear& gear);
    void visitForeign(Gear& gear);

    bool bound_ = false;
    std::shared_ptr<BoardController> controller_;
    const Board* board_ = nullptr;
    Group group_;
    // Neighbours fetched the slow way, held while the search uses them.
    std::vector<std::shared_ptr<Gear>> foreign_;
};
