/*
 * Decides by the current level's type whether number, sprite or both must agree, and builds text
 * keys from the same properties. The level type is read at each call, so keys built under one type
 * do not fit the rule of another.
 */
#include "board/GearMatch.h"

#include "board/CurrentLevel.h"
#include "board/Gear.h"

bool GearMatch::doesMatch(const Gear& currentGear, const Gear& gearToMatch) {
    switch (CurrentLevel::levelType) {
        case LevelType::NUMBER_MATCH:
            return currentGear.getNumber() == gearToMatch.getNumber();
        case LevelType::COLOR_MATCH:
            // Compares the pointers, not the pictures: two separately loaded copies of one sprite
            // differ, and two gears without a sprite match.
            return currentGear.getSprite() == gearToMatch.getSprite();
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return currentGear.getNumber() == gearToMatch.getNumber() &&
                   currentGear.getSprite() == gearToMatch.getSprite();
    }
    return false;
}

std::vector<std::string> GearMatch::keys(const Gear& gear) {
    switch (CurrentLevel::levelType) {
        case LevelType::NUMBER_MATCH:
            return {numberKey(gear)};
        case LevelType::COLOR_MATCH:
            return {spriteKey(gear)};
        case LevelType::COLOR_AND_NUMBER_MATCH:
            return {combinedKey(gear)};
    }
    // A level type outside the three gives no keys, just as doesMatch then matches nothing.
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
