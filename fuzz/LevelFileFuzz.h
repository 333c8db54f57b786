#pragma once

// What the level file reader must hold to on any text: no crash, and for every level either a level or at
// least one problem, each problem a short printable line. Shared by the fuzzer and the corpus replay test.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LevelMode.h"
#include "gameplay/Objective.h"
#include "levels/LevelFileCheck.h"
#include "levels/LevelParser.h"
#include "levels/LevelProblem.h"

namespace fuzzing {

namespace detail {

// A line a level designer can read: not empty, one line, printable, and short enough for a terminal.
inline std::string badProblemLine(const LevelProblem& problem) {
    const std::string line = problem.toText();
    if (problem.what.empty()) {
        return "a problem without a reason: " + line;
    }
    constexpr std::size_t kLongestLine = 400;
    if (line.size() > kLongestLine) {
        return "a problem line of " + std::to_string(line.size()) + " characters";
    }
    for (char c : line) {
        if (c < ' ' || c > '~') {
            return "a problem line with an unprintable character: " + shownText(line);
        }
    }
    return {};
}

// One level read the way a caller would: either a level and no new problem, or no level and a reason.
inline std::string readOneLevel(const nlohmann::ordered_json& level, int number,
                                std::optional<LevelMode> mode) {
    std::vector<LevelProblem> problems;
    const auto read = LevelParser::readLevel(level, number, mode, problems);
    if (read.has_value() != problems.empty()) {
        return "level " + std::to_string(number) + " was " + (read ? "read with" : "refused without") +
               " problems";
    }
    for (const LevelProblem& problem : problems) {
        if (std::string bad = badProblemLine(problem); !bad.empty()) {
            return bad;
        }
    }
    if (read) {
        const auto& objective = read->data->getObjective();
        if (!objective || objective->getMovesToComplete() < Objective::kNoLimit ||
            objective->getTimeToComplete() < Objective::kNoLimit ||
            objective->getMovesToComplete() > LevelParser::kLongestLimit ||
            objective->getTimeToComplete() > LevelParser::kLongestLimit ||
            read->data->getMaxGearsToGenerate() < 0) {
            return "level " + std::to_string(number) + " was read with an unsound limit";
        }
    }
    return {};
}

}  // namespace detail

// Empty when the reader behaved; otherwise what went wrong.
inline std::string checkLevelFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const LevelProblem& problem : LevelFileCheck::check(text)) {
        if (std::string bad = detail::badProblemLine(problem); !bad.empty()) {
            return bad;
        }
    }

    LevelProblem fileProblem;
    const auto file = LevelParser::parseFile(text, fileProblem);
    if (!file) {
        return fileProblem.what.empty() ? "a file refused without a reason"
                                        : detail::badProblemLine(fileProblem);
    }
    // Every entry in both layouts, under every way a caller may ask for it; the number is only a label.
    int number = 0;
    for (const auto& [key, level] : file->items()) {
        ++number;
        for (auto mode : {std::optional<LevelMode>{}, std::optional<LevelMode>{LevelMode::TARGET_MODE},
                          std::optional<LevelMode>{LevelMode::OBJECTIVE_MODE}}) {
            if (std::string bad = detail::readOneLevel(level, number, mode); !bad.empty()) {
                return bad;
            }
        }
        if ((key == "objectiveMode" || key == "targetMode") && level.is_object()) {
            const LevelMode mode =
                key == "objectiveMode" ? LevelMode::OBJECTIVE_MODE : LevelMode::TARGET_MODE;
            for (const auto& [innerKey, inner] : level.items()) {
                if (std::string bad = detail::readOneLevel(inner, ++number, mode); !bad.empty()) {
                    return bad;
                }
            }
        }
    }
    return {};
}

}  // namespace fuzzing
