#pragma once

#include <memory>

class Gear;

// One gear that has to move down, and by how many rows.
class GearShiftInfo {
public:
    GearShiftInfo(std::shared_ptr<Gear> gearToMove, int rows)
        : gear(std::move(gearToMove)), shiftSize(rows) {}

    const std::shared_ptr<Gear>& getGear() const { return gear; }
    int getShiftSize() const { return shiftSize; }

private:
    std::shared_ptr<Gear> gear;
    int shiftSize;
};
