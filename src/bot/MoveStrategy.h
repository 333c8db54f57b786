#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/Control.h"
#include "boardmodel/BoardModel.h"

namespace engine {
class Random;
}

// One move of the bot: a swap of the gear in (rowA, columnA), picked first, with the one in (rowB, columnB),
// or a tap on the mega gear in (rowA, columnA); and how many gears it takes off the board at once.
struct BotMove {
    int rowA = 0;
    int columnA = 0;
    int rowB = 0;
    int columnB = 0;
    bool megaGear = false;
    int removed = 0;
};

// What a strategy sees of a quiet board.
struct MoveContext {
    const BoardModel& board;
    MatchRules rules;
    Control control = Control::TOUCH;
    int selected = -1;  // under TOUCH, the cell of a gear still selected: the next tap pairs with it
    bool nothingSelected = true;
    // Swaps the game did not take on this board, as cell pairs (first pick, second pick).
    const std::vector<std::pair<int, int>>& refused;
};

// How the bot picks its move on a quiet board. Random choices come from the bot's own random numbers, so
// that the game's draws stay as they would be without the bot.
class MoveStrategy {
public:
    virtual ~MoveStrategy() = default;
    // Absent when no move stands.
    virtual std::optional<BotMove> choose(const MoveContext& context, engine::Random& random) = 0;
};
