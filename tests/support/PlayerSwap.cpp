/*
 * Answers questions about the level in play from the world alone, without a fixture, so it also
 * serves tests that start a level through the game's own screens. Each query looks the mode up
 * afresh and keeps no state between calls. The swap searches pass the board and the mode's match
 * threshold to ExhaustiveMoveSearch; boardReady tells when touches at cellCentre points will be
 * taken.
 */
#include "support/PlayerSwap.h"

#include "board/Board.h"
#include "board/BoardController.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "ui/BoardTypeBox.h"

namespace testing_support {

std::optional<ExhaustiveMoveSearch::Swap> PlayerSwap::find(engine::World& world) {
    auto mode = world.findComponent<ObjectiveGamePlayMode>();
    auto* controller = mode ? mode->boardController.get() : nullptr;
    if (controller == nullptr || !controller->getBoard()) {
        return std::nullopt;
    }
    return ExhaustiveMoveSearch::findMove(*controller->getBoard(), mode->getThresholdMatchCount());
}

std::optional<ExhaustiveMoveSearch::Swap> PlayerSwap::findUndoneWith(engine::World& world, int row,
                                                                     int column) {
    auto mode = world.findComponent<ObjectiveGamePlayMode>();
    auto* controller = mode ? mode->boardController.get() : nullptr;
    if (controller == nullptr || !controller->getBoard()) {
        return std::nullopt;
    }
    const Board& board = *controller->getBoard();
    for (int otherRow = 0; otherRow < 8; ++otherRow) {
        for (int otherColumn = 0; otherColumn < 8; ++otherColumn) {
            // Candidates run row by row from (0, 0), so the same board gives the same answer. The
            // cell itself and empty cells are passed over.
            const ExhaustiveMoveSearch::Swap swap{otherRow, otherColumn, row, column};
            if ((otherRow != row || otherColumn != column) &&
                controller->GetGear(otherRow, otherColumn) != nullptr &&
                !ExhaustiveMoveSearch::stands(board, swap, mode->getThresholdMatchCount())) {
                return swap;
            }
        }
    }
    return std::nullopt;
}

// The same grid as LevelFixture::cellCentre, and the two must stay equal: (7, 7) lies at (2.12,
// 1.66).
engine::Vec2 PlayerSwap::cellCentre(int row, int column) {
    return {-2.08f + 0.6f * static_cast<float>(column), -2.54f + 0.6f * static_cast<float>(row)};
}

bool PlayerSwap::boardReady(engine::World& world) {
    auto mode = world.findComponent<ObjectiveGamePlayMode>();
    // All conditions must hold at once; a gear left selected also counts as not ready, because the
    // next tap would then complete a pick instead of beginning one.
    return mode && mode->canClick && !mode->getIsAnimating() && mode->getThresholdMatchCount() > 0 &&
           !world.findComponent<BoardTypeBox>() && mode->getSelectedGears().empty();
}

}  // namespace testing_support
