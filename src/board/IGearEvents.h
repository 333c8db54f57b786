#pragma once

#include <memory>
#include <vector>

class Gear;

// What happens to a gear on the board: picks, slides, removal, and its group walk and match rule.
class IGearEvents {
public:
    virtual ~IGearEvents() = default;

    virtual void onSelected() = 0;
    virtual void onUnselected() = 0;
    virtual void shiftDown(int numSteps) = 0;
    virtual void onShiftCompleted() = 0;
    virtual void onDestroyed(bool noMovesLeft) = 0;
    virtual void traverse(std::vector<std::shared_ptr<Gear>>& list) = 0;
    virtual bool doesMatch(const Gear& gear) const = 0;
};
