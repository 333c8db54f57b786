#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace app {

// The bot's part of the command line: --autoplay, --runs, --report, --levels, --jobs and --player, read with
// the game's own options (--level, --seed, --summary, --data-dir, ...).
struct AutoplayOptions {
    bool autoplay = false;
    int runs = 1;
    bool runsGiven = false;
    std::filesystem::path reportFile;  // the difficulty chart; implies the bot
    int firstLevel = 1;
    int lastLevel = 30;
    int jobs = 0;  // plays side by side; 0: one per processor
    bool levelsGiven = false;
    // The player models to play with, "expert" and "casual"; --autoplay plays the expert alone unless
    // --player says otherwise, --report both.
    std::vector<std::string> players;

    bool active() const { return autoplay || !reportFile.empty(); }
};

// The bot's rules for parseCommandLine: they read into `into`, which must outlive the parse, and refuse
// the game options that the bot cannot go with.
ExtraOptions autoplayCommandLine(AutoplayOptions& into);
std::string autoplayUsage();

}  // namespace app
