/*
 * Walks the top-level entries of a level file, gathering reading problems, unplayable levels and
 * suspicious values in one list, then adds the level numbers that never appeared.
 */
#include "levels/LevelFileCheck.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "levels/LevelParser.h"
#include "levels/LevelPlayability.h"

int LevelFileCheck::levelOfKey(std::string_view key) {
    // Comparing text instead of parsing a number refuses keys such as "07" or "+7", which would
    // otherwise pass for level 7.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        if (key == std::to_string(level)) {
            return level;
        }
    }
    return 0;
}

std::vector<LevelProblem> LevelFileCheck::check(std::string_view text) {
    std::vector<LevelProblem> problems;
    LevelProblem fileProblem;
    auto file = LevelParser::parseFile(text, fileProblem);
    // Without a parsed file there is nothing to walk, so the one file problem stands alone instead
    // of being followed by thirty missing levels.
    if (!file) {
        problems.push_back(fileProblem);
        return problems;
    }
    std::set<int> found;
    for (const auto& [key, level] : file->items()) {
        const int number = levelOfKey(key);
        if (number == 0) {
            problems.push_back({0, shownText(key),
                                "not a level number (the game reads levels " + std::to_string(kFirstLevel) +
                                    " to " + std::to_string(kLastLevel) + " by plain decimal keys)"});
            continue;
        }
        // Noted before reading, so that a level that is present but unreadable is not also
        // reported as missing.
        found.insert(number);
        const auto read = LevelParser::readLevel(level, number, std::nullopt, problems);
        LevelPlayability::refuseUnplayable(level, read, number, problems);
        LevelPlayability::warnSuspicious(level, read, number, problems);
    }
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        if (!found.contains(level)) {
            problems.push_back({level, "", "missing from the file"});
        }
    }
    return problems;
}
