#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "board/Control.h"

namespace engine {
class Backend;
}

namespace app {

// One play of a level by the autoplay bot, in an engine of its own.
struct PlaySettings {
    int level = 1;
    std::uint64_t seed = 0;
    std::optional<Control> control;    // absent: the stored "Control" setting
    std::optional<bool> reduceMotion;  // present: stored as the player's choice before the play
    bool headless = true;
    std::filesystem::path dataDir;         // empty: a fresh temporary folder, removed after the play
    std::filesystem::path assetsDir;       // the game's data (see findAssetsDir)
    std::optional<std::string> levelText;  // a level file played instead of the shipped one
    int maxFrames = 36000;                 // ten minutes of game time
    std::int64_t clockOffsetSeconds = 0;
    bool log = false;
    bool record = false;            // keep the play's input
    float secondsPerMove = -1;      // below 0: none headless, a watchable pace in a window
    bool keepFinalSummary = false;  // keep the level's own summary line (as --level --summary prints it)
    std::string player = "expert";  // the bot's player model: "expert" or "casual"
    // Headless plays only: a backend of the caller's in place of the plain headless one, say one that
    // draws every frame to check it. It must step fixed frames as the headless backend does.
    std::function<std::unique_ptr<engine::Backend>()> headlessBackend;
};

struct PlayResult {
    int level = 0;
    std::uint64_t seed = 0;
    std::string player;  // "expert" or "casual"
    std::string result;  // "won", "lost", "stuck" or "broken"
    std::string why;     // for "stuck" and "broken"
    long violationFrame = -1;
    std::vector<std::string> violations;
    int score = 0;       // the level's score when it ended, without the end-of-level bonus
    int finalScore = 0;  // the score of the completed screen, bonus included; 0 unless won
    int movesUsed = 0;
    int secondsUsed = 0;
    bool movesLimited = false;
    bool timeLimited = false;
    int movesAllowed = -1;
    int secondsAllowed = -1;
    std::string mode;       // "TARGET_MODE" or "OBJECTIVE_MODE"
    std::string levelType;  // "COLOR_MATCH", "NUMBER_MATCH" or "COLOR_AND_NUMBER_MATCH"
    std::string goal;       // what the level asks, in words: "score 400", "3 solid"
    int scoreToReach = 0;   // 0 on an objective level
    long frames = 0;
    int swaps = 0;
    int megaGearTaps = 0;
    int reshuffles = 0;
    int cascades = 0;
    int mispredictions = 0;
    int hintsPlayed = 0;
    std::string finalSummary;      // with keepFinalSummary
    std::string recording;         // with record: the input in the --replay form
    bool progressUnsaved = false;  // what the play changed in its data folder could not all be saved

    int botMoves() const { return swaps + megaGearTaps; }
    // The larger share of its limits the play used (moves, seconds); 0 on a level without limits.
    double shareUsed() const;
    double cascadesPerMove() const {
        return botMoves() > 0 ? static_cast<double>(cascades) / botMoves() : 0.0;
    }
    // A fault of the game rather than an outcome of the level.
    bool faulty() const { return result == "stuck" || result == "broken"; }
    nlohmann::ordered_json toJson() const;
};

// Plays the level once. Absent, with what went wrong in error, when the play could not even start (no data
// folder, no window, a level that cannot be read).
std::optional<PlayResult> playLevel(const PlaySettings& settings, std::string& error);

// The figures of several plays of one level.
struct PlaySummary {
    int level = 0;
    int plays = 0;
    int wins = 0;
    int losses = 0;
    int stuck = 0;
    int broken = 0;
    std::string player;
    double meanScore = 0;
    double medianScore = 0;
    // Each play's moves (or, on a level limited by time alone, seconds) used as a share of its limit, and
    // its score as a share of the target (target levels only).
    double medianShareUsed = 0;
    double medianShareOfTarget = 0;
    // The plays ordered best first (won before lost, the won ones by the share of the limit they used): the
    // share used by the last play of the best tenth, that is within which a tenth of the plays were won;
    // bestTenthWon is false when that tenth holds a lost play.
    double bestTenthShareUsed = 0;
    bool bestTenthWon = false;
    int scoreToReach = 0;
    double meanMovesUsed = 0;
    double medianMovesUsed = 0;
    double meanSecondsUsed = 0;
    double medianSecondsUsed = 0;
    int reshuffles = 0;
    double cascadesPerMove = 0;
    bool movesLimited = false;
    bool timeLimited = false;
    int movesAllowed = -1;
    int secondsAllowed = -1;
    std::string mode;
    std::string levelType;
    std::string goal;

    double winRate() const { return plays > 0 ? static_cast<double>(wins) / plays : 0.0; }
    // How many plays a win takes on average; 0 when no play was won.
    double attemptsPerWin() const { return wins > 0 ? static_cast<double>(plays) / wins : 0.0; }
    nlohmann::ordered_json toJson() const;
};

PlaySummary summarise(int level, const std::vector<PlayResult>& results);

}  // namespace app
