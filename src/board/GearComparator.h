#pragma once

#include <memory>

class Gear;

// Orders gears bottom row first; gears of one row compare equal.
class GearComparator {
public:
    // Negative when x sorts first.
    static int Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y);
    bool operator()(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const {
        return Compare(x, y) < 0;
    }
};
