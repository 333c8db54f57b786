#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/OptionTable.h"
#include "board/Control.h"

namespace app {

// What the game was asked to do on its command line.
struct Options {
    bool headless = false;
    int frames = -1;  // no limit
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::filesystem::path dataDir;
    bool dataDirGiven = false;  // dataDir was named, not the default
    bool log = false;
    std::int64_t clockOffsetSeconds = 0;
    std::filesystem::path replayFile;
    std::filesystem::path recordFile;
    std::filesystem::path screenshotFile;
    std::filesystem::path checkLevelsFile;  // check this level file and stop
    std::filesystem::path levelFile;        // play this level file instead of the shipped one
    int boardPreview = 0;                   // a level number: show a board of its type instead of the game
    int level = 0;                          // a level number: start that level at once
    std::optional<Control> control;         // absent: the stored "Control" setting
    bool summary = false;                   // print one JSON line on the level when the run ends
    std::string open;                       // start on this screen (see openTargets()); empty: home
    std::optional<bool> reduceMotion;       // stored as the player's choice before the run
    bool help = false;
};

// Options that another part of the program adds to the game's own (the bot's): read in the same pass
// through the same table, and checked against the game's options before the game's own checks.
struct ExtraOptions {
    std::function<void(OptionTable&)> addRules;
    std::function<OptionProblem(const Options&)> check;
};

// Reads the arguments (without the program name). Absent, with one line saying what is wrong, on a bad
// option.
std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error,
                                        const ExtraOptions& extra = {});
std::string usage();
// The user's data folder: $XDG_DATA_HOME/gearwork, else ~/.local/share/gearwork.
std::filesystem::path defaultDataDir();

}  // namespace app
