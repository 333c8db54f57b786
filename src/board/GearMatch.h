#pragma once

#include <optional>
#include <string>
#include <vector>

#include "boardmodel/LevelType.h"

class Gear;

// The match rule of the special kinds that match at all: by the type of the level being played, which the
// gear's board controller holds. The rule itself is the board model's.
class GearMatch {
public:
    static bool doesMatch(const Gear& currentGear, const Gear& gearToMatch);
    // The same rule for a given level type: the ordinary kinds match by their own.
    static bool doesMatch(const Gear& currentGear, const Gear& gearToMatch, LevelType levelType);
    // Same number and same colour.
    static bool identical(const Gear& currentGear, const Gear& gearToMatch);
    static LevelType levelTypeOf(const Gear& gear);
    // The move-finder keys that go with that rule, so that gears matching by it share a key.
    static std::vector<std::string> keys(const Gear& gear);
    static std::string numberKey(const Gear& gear);
    static std::string spriteKey(const Gear& gear);
    static std::string combinedKey(const Gear& gear);
};
