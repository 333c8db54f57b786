#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "board/LevelMode.h"
#include "levels/LevelData.h"
#include "levels/LevelProblem.h"

// Turns the text of a level file into levels. The game's reader and the level-file check both go through it,
// so they agree on what a broken level is; a broken level is refused whole, with every problem named.
class LevelParser {
public:
    // The real file is a few kilobytes; these keep a damaged or hostile file from costing memory or stack.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 32;
    // The longest move or time limit a level may set. Far beyond any level a player sits through, and low
    // enough that the end-of-level bonus of the moves or seconds left stays a score.
    static constexpr int kLongestLimit = 100000;

    struct Level {
        std::shared_ptr<LevelData> data;
        LevelMode mode;
    };

    // The problem of a file beyond kMaxFileBytes, for callers that look at its size before reading it.
    static LevelProblem tooLarge(std::size_t bytes);

    // The file's top-level object; absent, with the reason in problem, when the text is not one.
    static std::optional<nlohmann::ordered_json> parseFile(std::string_view text, LevelProblem& problem);

    // One level object. Without modeFromCaller the level's own "mode" decides between score and per-kind
    // targets. Adds every problem it finds to problems and is absent when there is any.
    static std::optional<Level> readLevel(const nlohmann::ordered_json& level, int levelNumber,
                                          std::optional<LevelMode> modeFromCaller,
                                          std::vector<LevelProblem>& problems);
};
