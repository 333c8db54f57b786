/*
 * Copies the live board into plain values cell by cell, so that a search can try moves without
 * touching gears or views. readBoardModel walks the grid and takes each gear through modelGearOf,
 * which asks countedState for the progress of the counting kinds.
 */
#include "board/BoardModelRead.h"

#include "board/Board.h"
#include "board/ChangingGear.h"
#include "board/CurrentLevel.h"
#include "board/Gear.h"
#include "board/SolidGear.h"
#include "board/TimerGear.h"

// The type tag is set apart from the object's class, so each cast is checked, and a gear whose tag
// and class disagree counts as 0.
int countedState(const Gear& gear) {
    switch (gear.getGearType()) {
        case GearType::SOLID_GEAR:
            if (const auto* solid = dynamic_cast<const SolidGear*>(&gear)) {
                return solid->hitsTaken();
            }
            return 0;
        case GearType::TIMER_GEAR:
            if (const auto* timer = dynamic_cast<const TimerGear*>(&gear)) {
                return timer->movesCounted();
            }
            return 0;
        case GearType::NUMBER_CHANGE_GEAR:
        case GearType::COLOR_CHANGE_GEAR:
            if (const auto* changing = dynamic_cast<const ChangingGear*>(&gear)) {
                return changing->movesCounted();
            }
            return 0;
        default:
            return 0;
    }
}

BoardModel readBoardModel(const Board& board) {
    BoardModel model(board.getSize());
    const auto& rows = board.GetGears();
    for (int row = 0; row < model.size(); ++row) {
        const auto& cells = rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < model.size(); ++column) {
            // An empty cell keeps the value the model was built with.
            if (const Gear* gear = cells[static_cast<std::size_t>(column)].get()) {
                model.at(row, column) = modelGearOf(*gear);
            }
        }
    }
    return model;
}

LevelType levelTypeInPlay() {
    return CurrentLevel::levelType;
}
