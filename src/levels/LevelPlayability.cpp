/*
 * Judges a level on two sources: its raw JSON, for modes and keys, and the level LevelParser made
 * from it, for limits and targets. One entry point adds problems and the other warnings; both
 * append to the caller's list and change nothing else. When the parser refused the level, only the
 * checks on the raw JSON run, since there are no values to judge.
 */
#include "levels/LevelPlayability.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "boardmodel/GearType.h"

using Json = nlohmann::ordered_json;

namespace {

constexpr std::array<std::string_view, 2> kModes{"objective", "target"};
// This list and the two below mirror the keys LevelParser::readLevel looks up. A key added there
// must be added here as well, or the check will warn that the game ignores it.
constexpr std::array<std::string_view, 4> kLevelKeys{"mode", "composition", "constraints", "objective"};
constexpr std::array<std::string_view, 3> kConstraintKeys{"moves", "time", "maxGears"};
constexpr std::array<std::string_view, 1> kScoreKeys{"score"};

template <std::size_t N>
bool isOneOf(const std::string& key, const std::array<std::string_view, N>& keys) {
    for (std::string_view known : keys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

// Stamps each finding with the level number and with one severity, fixed when the object is made,
// so the check functions need not know whether they refuse or warn.
class Findings {
public:
    Findings(int levelNumber, std::vector<LevelProblem>& found, bool warnings)
        : level(levelNumber), problems(found), warning(warnings) {}

    void add(std::string key, std::string what) {
        problems.push_back({level, std::move(key), std::move(what), warning});
    }

private:
    int level;
    std::vector<LevelProblem>& problems;
    bool warning;
};

void refuseUnknownMode(const Json& level, Findings& findings) {
    auto mode = level.find("mode");
    // A level without a mode is accepted and read as a score level.
    if (mode == level.end()) {
        return;
    }
    const std::string rule =
        "a mode is \"objective\" or \"target\"; the game would play this level for a score";
    // The type is tested before get, which would throw on a mode that is not a string.
    if (!mode->is_string()) {
        findings.add("mode", std::string("must be a text, not ") + mode->type_name() + " (" + rule + ")");
    } else if (!isOneOf(mode->get<std::string>(), kModes)) {
        findings.add("mode", "\"" + shownText(mode->get<std::string>()) + "\" is not a mode (" + rule + ")");
    }
}

void refuseNoPlay(const LevelParser::Level& read, Findings& findings) {
    // Both pointers can be followed because readLevel sets the data and its objective on each
    // level it returns.
    const Objective& objective = *read.data->getObjective();
    if (objective.getMovesToComplete() == 0) {
        findings.add("constraints.moves", "0 moves end the level before its first move (-1 means no limit)");
    }
    if (objective.getTimeToComplete() == 0) {
        findings.add("constraints.time", "0 seconds end the level before its first move (-1 means no limit)");
    }
    if (read.mode == LevelMode::OBJECTIVE_MODE) {
        // Counts may each reach the largest int, so two of them could overflow an int sum; the
        // total is kept in 64 bits. No targets, an empty map and a map of zeros all end at 0 and
        // are refused alike.
        long long asked = 0;
        if (const auto& targets = objective.getGearSpecificTarget()) {
            for (const auto& [kind, count] : *targets) {
                asked += count;
            }
        }
        if (asked == 0) {
            findings.add("objective", "no gear to remove: the level is won before its first move");
        }
    } else if (objective.getScoreToReach() == 0) {
        findings.add("objective.score", "a score of 0 is reached before the first move");
    }
}

template <std::size_t N>
void warnIgnoredKeys(const Json& object, const std::string& prefix,
                     const std::array<std::string_view, N>& keys, Findings& findings) {
    // A section of the wrong type has no keys to compare, and LevelParser has already reported it.
    if (!object.is_object()) {
        return;
    }
    for (const auto& [key, value] : object.items()) {
        if (!isOneOf(key, keys)) {
            findings.add(prefix + shownText(key), "not read by the game, which ignores it");
        }
    }
}

void warnLimits(const Objective& objective, Findings& findings) {
    const int moves = objective.getMovesToComplete();
    const int seconds = objective.getTimeToComplete();
    // One limit is enough to avoid this warning: 20 moves with no time limit passes.
    if (moves == Objective::kNoLimit && seconds == Objective::kNoLimit) {
        findings.add("constraints", "no move or time limit: only meeting the target ends the level");
    }
    // The bound itself is allowed: 500 moves pass and 501 are warned about. No limit is -1, so it
    // cannot trip this test or the one for seconds.
    if (moves > LevelPlayability::kPlentyOfMoves) {
        findings.add("constraints.moves", std::to_string(moves) +
                                              " moves are far more than a level needs (more than " +
                                              std::to_string(LevelPlayability::kPlentyOfMoves) + ")");
    }
    if (seconds > LevelPlayability::kPlentyOfSeconds) {
        findings.add("constraints.time", std::to_string(seconds) +
                                             " seconds are far more than a level needs (more than " +
                                             std::to_string(LevelPlayability::kPlentyOfSeconds) + ")");
    }
}

// Gears of a special kind come only from the composition; a solid gear also from a timer gear that runs out.
// Normal gears fill the board and mega gears are made in play, so neither is counted.
void warnKindsNeverMade(const LevelParser::Level& read, Findings& findings) {
    const auto& targets = read.data->getObjective()->getGearSpecificTarget();
    if (read.mode != LevelMode::OBJECTIVE_MODE || !targets) {
        return;
    }
    // Adds up what the composition can supply of one kind, in 64 bits because the counts may be
    // large. For solid gears, 2 solid and 3 timer entries give 5, so asking for 5 passes and
    // asking for 6 is warned about.
    const auto made = [&read](GearType kind) {
        long long count = 0;
        if (const auto& gears = read.data->getLevelGears()) {
            for (const auto& gear : *gears) {
                const auto type = static_cast<GearType>(gear->getGearType());
                if (type == kind || (kind == GearType::SOLID_GEAR && type == GearType::TIMER_GEAR)) {
                    count += gear->getNumberToGenerate();
                }
            }
        }
        return count;
    };
    for (const auto& [kind, asked] : *targets) {
        // A target of zero needs no gear, so it is skipped along with the two kinds that do not
        // depend on the composition.
        if (kind == GearType::NORMAL_GEAR || kind == GearType::MEGA_GEAR || asked <= 0) {
            continue;
        }
        if (const long long most = made(kind); most < asked) {
            findings.add("objective." + std::to_string(static_cast<int>(kind)),
                         std::to_string(asked) + " to remove, but the composition makes at most " +
                             std::to_string(most) + " of this kind");
        }
    }
}

}  // namespace

void LevelPlayability::refuseUnplayable(const Json& level, const std::optional<LevelParser::Level>& read,
                                        int levelNumber, std::vector<LevelProblem>& problems) {
    // A level that is not an object has no keys to look up, and LevelParser reports it.
    if (!level.is_object()) {
        return;
    }
    Findings findings(levelNumber, problems, false);
    refuseUnknownMode(level, findings);
    // Without a read level the limits and targets are unknown, but a wrong mode is still worth
    // naming.
    if (read) {
        refuseNoPlay(*read, findings);
    }
}

void LevelPlayability::warnSuspicious(const Json& level, const std::optional<LevelParser::Level>& read,
                                      int levelNumber, std::vector<LevelProblem>& problems) {
    if (!level.is_object()) {
        return;
    }
    Findings findings(levelNumber, problems, true);
    warnIgnoredKeys(level, "", kLevelKeys, findings);
    if (auto constraints = level.find("constraints"); constraints != level.end()) {
        warnIgnoredKeys(*constraints, "constraints.", kConstraintKeys, findings);
    }
    // A score level reads "score" alone, whatever else the designer put beside it.
    const auto mode = level.find("mode");
    // Follows the same rule as LevelParser::readLevel: anything but the text "objective", another
    // JSON type included, makes a score level. The keys of an objective level need no check here,
    // since the parser reports each one that is not a gear kind.
    const bool scoreLevel = mode == level.end() || *mode != "objective";
    if (auto targets = level.find("objective"); scoreLevel && targets != level.end()) {
        warnIgnoredKeys(*targets, "objective.", kScoreKeys, findings);
    }
    if (!read) {
        return;
    }
    // These work on parsed values, so they come after the test for a refused level.
    warnLimits(*read->data->getObjective(), findings);
    warnKindsNeverMade(*read, findings);
}
