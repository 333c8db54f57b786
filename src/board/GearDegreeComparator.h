#pragma once

#include <memory>

#include "board/Gear.h"

// Orders gears by their degree, highest first; equal degrees compare equal. Inline: the move finder sorts
// every key's gears on each search.
class GearDegreeComparator {
public:
    // Negative when x sorts first.
    static int Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) {
        return y->getDegree() - x->getDegree();
    }
    bool operator()(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const {
        return Compare(x, y) < 0;
    }
};
