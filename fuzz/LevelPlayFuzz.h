#pragma once

// What the game must hold to when it plays a level from any level file its reader accepts: the level starts,
// and a few seconds of the bot's play neither crash nor break the quiet-board invariants, whatever the
// limits, targets and sizes the file gives. Shared by the fuzzer and the corpus replay test.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bot/AutoplayRun.h"
#include "levels/LevelParser.h"
#include "levels/LevelProblem.h"

namespace fuzzing {

// Long enough for the board to fill, settle and take a few of the bot's moves.
constexpr int kLevelPlayFrames = 300;

// Empty when the play behaved; otherwise what went wrong. The file's level 1 is played; a file whose level 1
// the reader refuses is the level file target's business.
inline std::string checkLevelPlay(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelProblem fileProblem;
    const auto file = LevelParser::parseFile(text, fileProblem);
    if (!file) {
        return {};
    }
    const auto entry = file->find("1");
    std::vector<LevelProblem> problems;
    if (entry == file->end() || !LevelParser::readLevel(*entry, 1, std::nullopt, problems)) {
        return {};
    }
    app::PlaySettings settings;
    settings.level = 1;
    settings.seed = size;
    settings.maxFrames = kLevelPlayFrames;
    settings.levelText = text;
    settings.assetsDir = GEARWORK_ASSETS_DIR;
    std::string error;
    const auto play = app::playLevel(settings, error);
    if (!play) {
        return "a level the reader accepts cannot be played: " + error;
    }
    if (play->result == "broken") {
        std::string what = "the play broke the invariants at frame " + std::to_string(play->violationFrame);
        for (const std::string& violation : play->violations) {
            what += "; " + violation;
        }
        return what;
    }
    return {};
}

}  // namespace fuzzing
