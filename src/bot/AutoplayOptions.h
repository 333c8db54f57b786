#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The bot's part of the command line: --autoplay, --runs, --report and --levels. The rest of the arguments
// are the game's own options (--level, --seed, --summary, --data-dir, ...).
struct AutoplayOptions {
    bool autoplay = false;
    int runs = 1;
    std::filesystem::path reportFile;  // the difficulty chart; implies the bot
    int firstLevel = 1;
    int lastLevel = 30;
    int jobs = 0;  // plays side by side; 0: one per processor
    bool levelsGiven = false;
    bool dataDirGiven = false;

    bool active() const { return autoplay || !reportFile.empty(); }
};

// Takes the bot's options out of the arguments and leaves the others in rest. Absent, with one line in
// error, on a bad value.
std::optional<AutoplayOptions> takeAutoplayOptions(const std::vector<std::string>& arguments,
                                                   std::vector<std::string>& rest, std::string& error);
std::string autoplayUsage();

}  // namespace app
