#pragma once

#include <utility>
#include <vector>

#include "board/Control.h"
#include "bot/BoardSnapshot.h"
#include "bot/CasualPlayer.h"

// What the casual player can see on a quiet board: every swap of two neighbouring gears that the game would
// take, and every mega gear tap, each with the gears it removes at once (what falls in afterwards is not
// foreseen). Under TOUCH with a gear already selected, only the swaps that start from it.
struct CasualBoardView {
    Control control = Control::TOUCH;
    int threshold = 3;
    int megaThreshold = 4;
    int selected = -1;  // under TOUCH, the gear a tap pairs with: row * size + column, or -1
    bool nothingSelected = true;
    std::vector<std::pair<int, int>> failedMoves;  // cell pairs the game did not take on this board
};

std::vector<CasualPlayer::Option> casualOptions(const BoardSnapshot& snapshot, const CasualBoardView& view);
