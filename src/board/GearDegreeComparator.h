#pragma once

#include <memory>

class Gear;

// Orders gears by their degree, highest first; equal degrees compare equal.
class GearDegreeComparator {
public:
    // Negative when x sorts first.
    static int Compare(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y);
    bool operator()(const std::shared_ptr<Gear>& x, const std::shared_ptr<Gear>& y) const {
        return Compare(x, y) < 0;
    }
};
