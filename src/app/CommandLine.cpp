/*
 * Turns the command line into an Options value, and holds the help text and the choice of the
 * default data folder. parseCommandLine fills a table with the game's rules and then any extra
 * ones, lets the table read the arguments, checks combinations of options, and last fills in the
 * data folder. The rules write straight into the Options being built, and a failure at any stage
 * discards it and returns one message instead.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <functional>

#include "app/OpenTargets.h"

namespace app {

// The data folder and the screen names are worked out at the time of the call, so the text shows
// the folder this user would really get. A new option needs a line here as well as a rule in
// addGameRules.
std::string usage() {
    return "usage: gearwork [options]\n"
           "  --headless              no window: fixed frame steps of 1/60 s, as fast as the machine runs\n"
           "  --frames N              stop after N frames\n"
           "  --seed S                seed of the game's random numbers (0 to 2^64-1)\n"
           "  --data-dir DIR          folder of preferences and save files (default: " +
           defaultDataDir().string() +
           ")\n"
           "  --log                   print the engine log to standard error\n"
           "  --clock-offset SECONDS  shift the local clock, for testing refills and daily rules\n"
           "  --replay FILE           feed input from a file: 'FRAME press|move|release X Y' or 'FRAME key "
           "NAME'\n"
           "  --record FILE           write this run's input in the same form\n"
           "  --screenshot FILE       write the last frame as a PNG file (with --frames)\n"
           "  --check-levels FILE     check a level file, print one line per problem or warning and stop\n"
           "  --level-file FILE       play this level file instead of the shipped one (checked first)\n"
           "  --board-preview N       show a full board generated for level N (1 to 30)\n"
           "  --level N               start level N (1 to 30) at once\n"
           "  --control touch|drag    the control style of --level (default: the stored setting)\n"
           "  --reduce-motion on|off  store the choice to reduce motion (as the settings do) before the run\n"
           "  --summary               with --level, print one JSON line on the level when the run ends\n"
           "  --open NAME             start on a screen: " +
           openTargetNames() +
           "\n"
           "  --help                  show this text\n";
}

// Tries the environment in order. XDG_DATA_HOME counts only as an absolute path: /srv/data gives
// /srv/data/gearwork, while an empty or relative value is passed over in favour of HOME. With
// neither, the folder lies under the current directory and so depends on where the game is
// started. Nothing is created here.
std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "gearwork";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gearwork";
    }
    return std::filesystem::current_path() / "gearwork-data";
}

namespace {

// Each rule keeps a reference to options, so options must live as long as the table is in use. A
// value rule returns false to refuse its text; the description beside it says what was expected.
void addGameRules(OptionTable& table, Options& options) {
    table.flag("--headless", options.headless);
    table.flag("--summary", options.summary);
    table.flag("--log", options.log);
    table.flag("--help", options.help);
    table.flag("-h", options.help);
    table.value("--frames", "a whole number from 0 to 2147483647", [&options](const std::string& value) {
        // Refusing negative numbers keeps -1, the default, for a run without a limit.
        return parseWholeNumber(value, options.frames) && options.frames >= 0;
    });
    table.value("--seed", "a whole number from 0 to 18446744073709551615",
                [&options](const std::string& value) {
                    // The flag tells an explicit --seed 0 from no seed at all, as both leave seed
                    // at 0.
                    options.seedGiven = parseWholeNumber(value, options.seed);
                    return options.seedGiven;
                });
    table.value("--clock-offset", "a whole number of seconds (within 100 years)",
                [&options](const std::string& value) {
                    // A hundred years either way is plenty for testing and keeps date arithmetic in range.
                    constexpr std::int64_t kLimit = 100LL * 366 * 24 * 3600;
                    // The limit is 3162240000 seconds, more than a 32-bit integer holds, hence the
                    // LL in the constant. Both ends are allowed.
                    return parseWholeNumber(value, options.clockOffsetSeconds) &&
                           options.clockOffsetSeconds <= kLimit && options.clockOffsetSeconds >= -kLimit;
                });
    // Added in the general form because it words its own problem and sets two fields; dataDirGiven
    // is what later stops the default from replacing the folder.
    table.add({"--data-dir", true, [&options](const std::string& value) -> OptionProblem {
                   if (value.empty()) {
                       return "--data-dir must not be empty";
                   }
                   options.dataDir = value;
                   options.dataDirGiven = true;
                   return std::nullopt;
               }});
    table.path("--replay", options.replayFile);
    table.path("--record", options.recordFile);
    table.path("--screenshot", options.screenshotFile);
    table.path("--check-levels", options.checkLevelsFile);
    table.path("--level-file", options.levelFile);
    // The range starts at 1, so 0 in level or boardPreview can only mean that the option was not
    // given; checkGameOptions relies on this.
    table.number("--level", options.level, 1, 30, "a level number from 1 to 30");
    table.number("--board-preview", options.boardPreview, 1, 30, "a level number from 1 to 30");
    table.value("--control", "touch or drag", [&options](const std::string& value) {
        if (value != "touch" && value != "drag") {
            return false;
        }
        // Only the two accepted words get this far, so anything but touch is drag.
        options.control = value == "touch" ? Control::TOUCH : Control::DRAG;
        return true;
    });
    table.value("--reduce-motion", "on or off", [&options](const std::string& value) {
        if (value != "on" && value != "off") {
            return false;
        }
        // Giving off still sets the optional, to false; it stays absent only when the option is
        // not used, and then no choice is stored.
        options.reduceMotion = value == "on";
        return true;
    });
    // Names are checked while reading, so a screen that is not among the open targets is refused
    // before the run starts.
    table.value("--open", "one of " + openTargetNames(), [&options](const std::string& value) {
        if (!findOpenTarget(value)) {
            return false;
        }
        options.open = value;
        return true;
    });
}

// The options that only make sense together.
OptionProblem checkGameOptions(const Options& options) {
    // Each of the three options decides what the run starts with, so --open settings --level 3,
    // say, would ask for two starts at once.
    if (!options.open.empty() && (options.level != 0 || options.boardPreview != 0)) {
        return "--open goes without --level and --board-preview";
    }
    if (options.summary && options.level == 0) {
        return "--summary goes with --level N";
    }
    return std::nullopt;
}

}  // namespace

std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error,
                                        const ExtraOptions& extra) {
    Options options;
    OptionTable table;
    addGameRules(table, options);
    // Both functions in extra may be empty, and calling an empty std::function throws, so each is
    // tested first.
    if (extra.addRules) {
        extra.addRules(table);
    }
    if (!table.read(arguments, error)) {
        return std::nullopt;
    }
    // The extra check sees the options before the default folder is filled in: without --data-dir,
    // dataDir is still empty here. If it finds a problem, that one is reported and the game's own
    // checks are skipped.
    auto problem = extra.check ? extra.check(options) : std::nullopt;
    if (!problem) {
        problem = checkGameOptions(options);
    }
    if (problem) {
        error = *problem;
        return std::nullopt;
    }
    if (!options.dataDirGiven) {
        options.dataDir = defaultDataDir();
    }
    return options;
}

}  // namespace app
