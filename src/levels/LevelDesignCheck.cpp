/*
 * Reads the levels out of a file's text and looks for designs that load but play badly. Levels
 * that can be read go into a map ordered by number; each is first tested alone for targets its
 * gear supply cannot meet, then its moves, time and score are compared with the median of nearby
 * levels. Both passes append to one list, which is finally sorted by level. Text that cannot be
 * parsed gives no levels and so no warnings.
 */
#include "levels/LevelDesignCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "boardmodel/GearType.h"
#include "levels/LevelFileCheck.h"
#include "levels/LevelParser.h"

namespace {

using Levels = std::map<int, LevelParser::Level>;

Levels readableLevels(std::string_view text) {
    Levels levels;
    LevelProblem fileProblem;
    const auto file = LevelParser::parseFile(text, fileProblem);
    if (!file) {
        return levels;
    }
    for (const auto& [key, level] : file->items()) {
        const int number = LevelFileCheck::levelOfKey(key);
        if (number == 0) {
            continue;
        }
        // Problems found while reading are dropped with this local list; a level for which nothing
        // comes back is simply left out, so it is neither judged nor counted as a neighbour.
        std::vector<LevelProblem> problems;
        if (auto read = LevelParser::readLevel(level, number, std::nullopt, problems)) {
            levels.emplace(number, std::move(*read));
        }
    }
    return levels;
}

// Adds up what every record of this kind is set to generate, since a level may hold several
// records of one kind. A level without special gears gives 0.
int composed(const LevelData& data, GearType kind) {
    int count = 0;
    if (const auto& gears = data.getLevelGears()) {
        for (const auto& gear : *gears) {
            count += gear->getGearType() == static_cast<int>(kind) ? gear->getNumberToGenerate() : 0;
        }
    }
    return count;
}

// Frozen gears spread and mega gears are also made by runs of identical gears: of the other special kinds
// the board only ever holds what the composition (within the budget) makes, timer gears that run out
// turning into solid ones.
void checkWinnable(int number, const LevelData& data, std::vector<LevelProblem>& warnings) {
    const auto& targets = data.getObjective()->getGearSpecificTarget();
    if (!targets) {
        return;
    }
    for (const auto& [kind, wanted] : *targets) {
        const std::string key = "objective." + std::to_string(static_cast<int>(kind));
        // Normal gears do not depend on the special records, and a target of zero or less asks for
        // nothing.
        if (kind == GearType::NORMAL_GEAR || kind == GearType::MEGA_GEAR || wanted <= 0) {
            continue;
        }
        const int made =
            composed(data, kind) + (kind == GearType::SOLID_GEAR ? composed(data, GearType::TIMER_GEAR) : 0);
        // Because frozen gears spread, their number has no upper bound here: one made gear is
        // enough to pass, and only a supply of none is reported.
        if (kind == GearType::FROZEN_GEAR) {
            if (made == 0) {
                warnings.push_back({number, key,
                                    "cannot be won: asks for frozen gears and the composition "
                                    "makes none to spread",
                                    true});
            }
            continue;
        }
        // The budget caps the supply. With 3 solid and 4 timer gears, made is 7; a budget of 5
        // lowers most to 5, so a target of 6 solid gears is reported, and the budget is named as
        // the reason because 5 is less than 7.
        const int most = std::min(made, data.getMaxGearsToGenerate());
        if (wanted > most) {
            warnings.push_back({number, key,
                                "cannot be won: asks for " + std::to_string(wanted) +
                                    " and the level makes at "
                                    "most " +
                                    std::to_string(most) + (most < made ? " (its maxGears budget)" : ""),
                                true});
        }
    }
}

// The neighbours a level is measured against: up to two on each side within the same level type (1-10,
// 11-20, 21-30; scores differ greatly between them) for which value has a figure.
std::optional<double> neighboursMedian(
    const Levels& levels, int number,
    const std::function<std::optional<int>(const LevelParser::Level&)>& value) {
    // Subtracting 1 first keeps 10 in band 0 and puts 11 in band 1, so level 10 is measured
    // against 8 and 9 only.
    const int band = (number - 1) / 10;
    std::vector<int> seen;
    for (int other = number - 2; other <= number + 2; ++other) {
        const auto found = levels.find(other);
        if (other == number || found == levels.end() || (other - 1) / 10 != band) {
            continue;
        }
        if (const auto figure = value(found->second)) {
            seen.push_back(*figure);
        }
    }
    // One figure is too little to call a norm, so the level then goes unjudged.
    if (seen.size() < 2) {
        return std::nullopt;
    }
    std::sort(seen.begin(), seen.end());
    const std::size_t middle = seen.size() / 2;
    // An even count averages the middle pair, dividing by 2.0 to keep the half: 20 and 25 give
    // 22.5.
    return seen.size() % 2 == 1 ? seen[middle] : (seen[middle - 1] + seen[middle]) / 2.0;
}

void checkAgainstNeighbours(const Levels& levels, std::vector<LevelProblem>& warnings) {
    struct Figure {
        const char* key;
        const char* what;
        std::function<std::optional<int>(const LevelParser::Level&)> of;
    };
    // Zero or less means the level sets no such limit. It then has no figure of its own to judge
    // and adds none to its neighbours' medians.
    const auto positive = [](int value) { return value > 0 ? std::optional<int>(value) : std::nullopt; };
    const Figure figures[] = {
        {"constraints.moves", "moves",
         [&](const LevelParser::Level& level) {
             return positive(level.data->getObjective()->getMovesToComplete());
         }},
        {"constraints.time", "seconds",
         [&](const LevelParser::Level& level) {
             return positive(level.data->getObjective()->getTimeToComplete());
         }},
        {"objective.score", "points",
         [&](const LevelParser::Level& level) {
             // The score counts only in TARGET_MODE, so levels in another mode are left out on
             // both sides of the comparison.
             return level.mode == LevelMode::TARGET_MODE
                        ? positive(level.data->getObjective()->getScoreToReach())
                        : std::nullopt;
         }},
    };
    for (const auto& [number, level] : levels) {
        for (const auto& figure : figures) {
            const auto own = figure.of(level);
            const auto around = own ? neighboursMedian(levels, number, figure.of) : std::nullopt;
            // A median exists only if the level has its own figure, so testing around first also
            // guards the reads of own. Both bounds are inclusive: around a median of 20, values
            // from 10 to 40 pass, while 9 and 41 are reported.
            if (!around || (*own >= LevelDesignCheck::kFarBelow * *around &&
                            *own <= LevelDesignCheck::kFarAbove * *around)) {
                continue;
            }
            char median[32];
            std::snprintf(median, sizeof median, "%.0f", *around);
            warnings.push_back({number, figure.key,
                                std::to_string(*own) + " " + figure.what + " is far from its neighbours' " +
                                    median + " (levels within two of it, same level type)",
                                true});
        }
    }
}

}  // namespace

std::vector<LevelProblem> LevelDesignCheck::warnings(std::string_view text) {
    std::vector<LevelProblem> warnings;
    const Levels levels = readableLevels(text);
    for (const auto& [number, level] : levels) {
        checkWinnable(number, *level.data, warnings);
    }
    checkAgainstNeighbours(levels, warnings);
    // The sort must be stable: within one level the warnings about winning stay ahead of those
    // about neighbours, which keep the order of the figures table.
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const LevelProblem& a, const LevelProblem& b) { return a.level < b.level; });
    return warnings;
}
