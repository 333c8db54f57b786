/*
 * Turns the level type into two things that have to agree: the test whether two gears match, and
 * the text keys the move finder groups gears by. The tests convert both gears to the board model's
 * form and ask gear_rules, while the keys are built here from the gear's own number and sprite
 * index.
 */
#include "board/GearMatch.h"

#include "board/BoardController.h"
#include "board/BoardModelRead.h"
#include "board/CurrentLevel.h"
#include "board/Gear.h"
#include "boardmodel/GearRules.h"

// A gear whose controller reference is empty takes the type from CurrentLevel instead.
LevelType GearMatch::levelTypeOf(const Gear& gear) {
    if (const auto* controller = gear.boardController.get()) {
        return controller->getLevelType();
    }
    return CurrentLevel::levelType;
}

// The level type comes from currentGear alone.
bool GearMatch::doesMatch(const Gear& currentGear, const Gear& gearToMatch) {
    return doesMatch(currentGear, gearToMatch, levelTypeOf(currentGear));
}

bool GearMatch::doesMatch(const Gear& currentGear, const Gear& gearToMatch, LevelType levelType) {
    return gear_rules::sameValue(modelGearOf(currentGear), modelGearOf(gearToMatch), levelType);
}

bool GearMatch::identical(const Gear& currentGear, const Gear& gearToMatch) {
    return gear_rules::identical(modelGearOf(currentGear), modelGearOf(gearToMatch));
}

std::vector<std::string> GearMatch::keys(const Gear& gear) {
    switch (levelTypeOf(gear)) {
        case LevelType::NUMBER_MATCH:
            return {numberKey(gear)};
        case LevelType::COLOR_MATCH:
            return {spriteKey(gear)};
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return {combinedKey(gear)};
    }
    // Reached only by a value outside the three cases; such a gear gets no key.
    return {};
}

std::string GearMatch::numberKey(const Gear& gear) {
    return std::to_string(gear.getNumber());
}

std::string GearMatch::spriteKey(const Gear& gear) {
    return std::to_string(gear.getSpriteIndex());
}

std::string GearMatch::combinedKey(const Gear& gear) {
    // The two numbers side by side: number 4 and sprite 7 give "407", number 0 and sprite 7 give "07".
    return std::to_string(gear.getNumber() * 10) + std::to_string(gear.getSpriteIndex());
}
