/*
 * Fills board cells or lists with new gears and decides, by a weighted draw, when one of the
 * level's special gears takes the place of an ordinary one. Both fills go through the virtual
 * generateGear, so the derived generator chooses what is made. The draw compares one random value
 * with a running sum of chances, and taking an entry lowers its remaining count, which changes the
 * odds of later draws.
 */
#include "board/GearGenerator.h"

#include <cmath>
#include <cstdint>

#include "board/BoardController.h"
#include "board/ColorChangeGear.h"
#include "board/FrozenGear.h"
#include "board/Gear.h"
#include "board/GearData.h"
#include "board/GearView.h"
#include "board/MegaGear.h"
#include "board/NumberChangeGear.h"
#include "board/SolidGear.h"
#include "board/TimerGear.h"
#include "boardmodel/GearType.h"
#include "engine/Engine.h"
#include "engine/Random.h"

std::shared_ptr<Gear> GearGenerator::generateGear(BoardController&, int, SpritePtr) {
    return nullptr;
}

void GearGenerator::init(BoardController& boardController) {
    const auto& board = boardController.getBoard();
    // Without a board the size is 0 and the fill places nothing.
    const float size = board ? static_cast<float>(board->getSize()) : 0.0f;
    generateGears(boardController, {0, 0}, {size, size});
}

// In both vectors x is the row and y the column: a to.x of 8 makes row 7 the last one filled.
void GearGenerator::generateGears(BoardController& boardController, engine::Vec2 from, engine::Vec2 to) {
    const int fromRow = static_cast<int>(std::trunc(from.x));
    const int fromColumn = static_cast<int>(std::trunc(from.y));
    for (int row = fromRow; static_cast<float>(row) < to.x; ++row) {
        for (int column = fromColumn; static_cast<float>(column) < to.y; ++column) {
            auto gear = generateGear(boardController, -1, nullptr);
            if (!gear) {
                // No gear was made: whatever the cell holds stays as it is.
                continue;
            }
            gear->setPosition({static_cast<float>(row), static_cast<float>(column)});
            if (auto* view = gear->getGearView().get()) {
                view->setPosition(row, column);
            }
            // setPosition leaves the grid alone, so the gear has to be entered there separately.
            boardController.setGear(row, column, gear);
        }
    }
}

GearGenerator::GearList GearGenerator::generateGears(BoardController& boardController, int numGears) {
    GearList gears;
    for (int i = 0; i < numGears; ++i) {
        // A failed generation is kept as a null entry, so the list has one entry per requested
        // gear.
        gears.push_back(generateGear(boardController, -1, nullptr));
    }
    return gears;
}

std::shared_ptr<Gear> GearGenerator::generateSpecialGear(BoardController& boardController) {
    // Taken before the checks, so a call uses up one random value even when the level has no
    // special gears.
    const float r = engine::Engine::current().random().value();
    if (!compositionSource) {
        return nullptr;
    }
    auto composition = compositionSource();
    if (!composition || !composition->levelGears) {
        return nullptr;
    }
    // The chance of a kind is its remaining count over the budget still open, in 32-bit float arithmetic:
    // past the budget the quotients turn negative, at the budget a positive count gives infinity and 0/0
    // gives a NaN that no later entry can outweigh.
    const auto open = static_cast<std::int64_t>(composition->maxGearsToGenerate) - totalGearsGenerated;
    const float divisor = static_cast<float>(open);
    float sum = 0;
    for (GearData* entry : *composition->levelGears) {
        if (entry == nullptr) {
            continue;
        }
        // The chances lie end to end: with 100 still open and counts of 5 and 3, r below 0.05
        // takes the first entry, from there to 0.08 the second, and above that neither.
        sum += static_cast<float>(entry->getNumberToGenerate()) / divisor;
        if (r < sum) {
            return generateSpecialGear(*entry, boardController);
        }
    }
    return nullptr;
}

std::shared_ptr<Gear> GearGenerator::generateSpecialGear(GearData& gearData,
                                                         BoardController& boardController) {
    // The count drops before the kind is looked at, so a kind that falls to the default case uses
    // one up as well.
    gearData.reduceNumberToGenerate();
    auto controller = boardController.ref<BoardController>();
    switch (static_cast<GearType>(gearData.getGearType())) {
        case GearType::SOLID_GEAR:
            engine::logLine(" generating solid gear");
            return SolidGear::create(controller, -1, nullptr);
        case GearType::TIMER_GEAR:
            engine::logLine(" generating timer gear");
            return TimerGear::create(controller);
        case GearType::NUMBER_CHANGE_GEAR:
            engine::logLine(" generating number change gear");
            return NumberChangeGear::create(controller);
        case GearType::COLOR_CHANGE_GEAR:
            engine::logLine(" generating color change gear");
            return ColorChangeGear::create(controller);
        case GearType::FROZEN_GEAR:
            engine::logLine(" generating frozen gear");
            return FrozenGear::create(controller, -1, nullptr);
        case GearType::MEGA_GEAR:
            engine::logLine(" generating mega gear");
            return MegaGear::create(controller, -1, nullptr);
        default:
            return nullptr;
    }
}
