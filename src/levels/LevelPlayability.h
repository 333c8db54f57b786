#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "levels/LevelParser.h"
#include "levels/LevelProblem.h"

// What the game reads without a complaint, and plays by its rules, but a level designer cannot have meant.
// The level-file check runs these beside the reader's own problems; the game itself does not.
class LevelPlayability {
public:
    // Problems: a level that is over or won before its first move, or a mode the game does not know (it
    // would be played as a score level). `read` is the level as the reader took it, absent when it refused
    // it.
    static void refuseUnplayable(const nlohmann::ordered_json& level,
                                 const std::optional<LevelParser::Level>& read, int levelNumber,
                                 std::vector<LevelProblem>& problems);

    // Warnings: keys the game skips, a level that only its target can end, limits far beyond any level, and
    // gear kinds asked for that the level never makes.
    static void warnSuspicious(const nlohmann::ordered_json& level,
                               const std::optional<LevelParser::Level>& read, int levelNumber,
                               std::vector<LevelProblem>& problems);

    // A limit above these is allowed but is far more than a level needs.
    static constexpr int kPlentyOfMoves = 500;
    static constexpr int kPlentyOfSeconds = 3600;
};
