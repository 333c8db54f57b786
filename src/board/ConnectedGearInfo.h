#pragma once

#include <memory>
#include <vector>

class Gear;

// The gears that one match removes from one column, with the highest of their rows, collected for shifting.
class ConnectedGearInfo {
public:
    int getMaxRow() const { return maxRow; }
    void setMaxRow(int row) { maxRow = row; }
    std::vector<std::shared_ptr<Gear>>& getGears() { return gears; }
    const std::vector<std::shared_ptr<Gear>>& getGears() const { return gears; }
    void setGears(std::vector<std::shared_ptr<Gear>> list) { gears = std::move(list); }

private:
    int maxRow = 0;
    std::vector<std::shared_ptr<Gear>> gears;
};
