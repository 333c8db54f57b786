#pragma once

#include <vector>

#include "bot/CasualPlayer.h"
#include "bot/MoveStrategy.h"
#include "bot/StandingMoves.h"

// What the casual player can see on a quiet board: every swap of two gears that the game would take, near
// or far, once for each pair of gears, and every mega gear tap, each with the gears it removes at once
// (what falls in afterwards is not foreseen). Under TOUCH with a gear already selected, only the swaps that
// start from it. Cells are numbered as on the board model, row * 8 + column. The moves are read from the
// table given, evaluated anew only when the board or the rules changed since its last use.
std::vector<CasualPlayer::Option> casualOptions(const MoveContext& context, StandingMoves& moves);
