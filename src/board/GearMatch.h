#pragma once

#include <optional>
#include <string>
#include <vector>

class Gear;

// The match rule of the special kinds that match at all: by the type of the level being played.
class GearMatch {
public:
    static bool doesMatch(const Gear& currentGear, const Gear& gearToMatch);
    // The move-finder keys that go with that rule, so that gears matching by it share a key.
    static std::vector<std::string> keys(const Gear& gear);
    static std::string numberKey(const Gear& gear);
    static std::string spriteKey(const Gear& gear);
    static std::string combinedKey(const Gear& gear);
};
