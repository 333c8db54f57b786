#pragma once

#include <memory>
#include <vector>

class Gear;

// What the game-play rules ask of the board: selections, removal, refill, hints and the mega-gear threshold.
class IBoardEvents {
public:
    virtual ~IBoardEvents() = default;

    virtual void onGearSelected(std::shared_ptr<Gear> gear) = 0;
    virtual void clearGears(const std::vector<std::shared_ptr<Gear>>& gearsToRemove, bool noMovesLeft) = 0;
    virtual std::vector<std::shared_ptr<Gear>> shiftGears(int column, int rowAbove, int shiftSize) = 0;
    virtual std::vector<std::shared_ptr<Gear>> createGears(int column, int numGears) = 0;
    virtual void playHintAnimation(const std::shared_ptr<Gear>& gear) = 0;
    virtual int getMegaGearThreshold() = 0;
    virtual void clearAll() = 0;
};
