#pragma once

#include <memory>

#include "board/Control.h"

class BoardController;
class Gear;

// The game-play mode as the board sees it: where selections, landings, score and changes on the board go.
class IGamePlayMode {
public:
    virtual ~IGamePlayMode() = default;

    // True while this level's board accepts the player's picks. The game-play mode sets it (and so do the
    // notices that hold the board for a while); the gear views read it through their gear's board controller.
    bool canClick = false;

    virtual void initGamePlay() = 0;
    virtual void onGearSelected(BoardController& boardController, std::shared_ptr<Gear> gear) = 0;
    // Once for every slide that ends (shifted gears and gears that entered from above).
    virtual void doneShifting(std::shared_ptr<Gear> gear) = 0;
    virtual void startInitialScan() = 0;
    virtual Control getControl() = 0;
    virtual Control getGameControl() = 0;
    virtual void addScore(int scoreToAdd) = 0;
    virtual void addFrozenGear(std::shared_ptr<Gear> frozenGear) = 0;
    virtual int getMegaGearThreshold() = 0;
    // A gear new in its cell or changed in place, for the next scan to look at.
    virtual void addNewGear(std::shared_ptr<Gear> newGearCreated) = 0;
    virtual void forceReScan() = 0;
    // Paired: listeners forget the gear under its present keys, then file the changed (or replacing) gear
    // again.
    virtual void triggerBeforeChange(std::shared_ptr<Gear> gear) = 0;
    virtual void triggerAfterChange(std::shared_ptr<Gear> gear) = 0;
};
