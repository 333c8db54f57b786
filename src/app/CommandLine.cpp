#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "app/OpenTargets.h"

namespace app {

namespace {

template <class T>
bool parseInteger(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

}  // namespace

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
           "escape'\n"
           "  --record FILE           write this run's input in the same form\n"
           "  --screenshot FILE       write the last frame as a PNG file (with --frames)\n"
           "  --check-levels FILE     check a level file, print one line per problem or warning and stop\n"
           "  --board-preview N       show a full board generated for level N (1 to 30)\n"
           "  --level N               start level N (1 to 30) at once\n"
           "  --control touch|drag    the control style of --level (default: the stored setting)\n"
           "  --summary               with --level, print one JSON line on the level when the run ends\n"
           "  --open NAME             start on a screen: " +
           openTargetNames() +
           "\n"
           "  --help                  show this text\n";
}

std::filesystem::path defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "gearwork";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "gearwork";
    }
    return std::filesystem::current_path() / "gearwork-data";
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    using Handler = std::function<bool(const std::string&)>;
    auto path = [&](std::filesystem::path& target, const char* what) {
        return [&target, &error, what](const std::string& value) {
            if (value.empty()) {
                error = std::string(what) + " must not be empty";
                return false;
            }
            target = value;
            return true;
        };
    };
    const std::map<std::string, Handler> withValue{
        {"--frames",
         [&](const std::string& value) {
             if (!parseInteger(value, options.frames) || options.frames < 0) {
                 error = "--frames takes a whole number of 0 or more, not \"" + value + "\"";
                 return false;
             }
             return true;
         }},
        {"--seed",
         [&](const std::string& value) {
             if (!parseInteger(value, options.seed)) {
                 error = "--seed takes a whole number from 0 to 18446744073709551615, not \"" + value + "\"";
                 return false;
             }
             options.seedGiven = true;
             return true;
         }},
        {"--clock-offset",
         [&](const std::string& value) {
             // A hundred years either way is plenty for testing and keeps date arithmetic in range.
             constexpr std::int64_t kLimit = 100LL * 366 * 24 * 3600;
             if (!parseInteger(value, options.clockOffsetSeconds) || options.clockOffsetSeconds > kLimit ||
                 options.clockOffsetSeconds < -kLimit) {
                 error = "--clock-offset takes a whole number of seconds (within 100 years), not \"" + value +
                         "\"";
                 return false;
             }
             return true;
         }},
        {"--data-dir", path(options.dataDir, "--data-dir")},
        {"--replay", path(options.replayFile, "--replay")},
        {"--record", path(options.recordFile, "--record")},
        {"--screenshot", path(options.screenshotFile, "--screenshot")},
        {"--check-levels", path(options.checkLevelsFile, "--check-levels")},
        {"--level",
         [&](const std::string& value) {
             if (!parseInteger(value, options.level) || options.level < 1 || options.level > 30) {
                 error = "--level takes a level number from 1 to 30, not \"" + value + "\"";
                 return false;
             }
             return true;
         }},
        {"--control",
         [&](const std::string& value) {
             if (value == "touch") {
                 options.control = Control::TOUCH;
             } else if (value == "drag") {
                 options.control = Control::DRAG;
             } else {
                 error = "--control takes touch or drag, not \"" + value + "\"";
                 return false;
             }
             return true;
         }},
        {"--open",
         [&](const std::string& value) {
             if (!findOpenTarget(value)) {
                 error = "--open takes one of " + openTargetNames() + ", not \"" + value + "\"";
                 return false;
             }
             options.open = value;
             return true;
         }},
        {"--board-preview",
         [&](const std::string& value) {
             if (!parseInteger(value, options.boardPreview) || options.boardPreview < 1 ||
                 options.boardPreview > 30) {
                 error = "--board-preview takes a level number from 1 to 30, not \"" + value + "\"";
                 return false;
             }
             return true;
         }},
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--summary") {
            options.summary = true;
        } else if (argument == "--log") {
            options.log = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (auto handler = withValue.find(argument); handler != withValue.end()) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            if (!handler->second(arguments[++i])) {
                return std::nullopt;
            }
        } else {
            error = "unknown option \"" + argument + "\" (see --help)";
            return std::nullopt;
        }
    }
    if (!options.open.empty() && (options.level != 0 || options.boardPreview != 0)) {
        error = "--open goes without --level and --board-preview";
        return std::nullopt;
    }
    if (options.summary && options.level == 0) {
        error = "--summary goes with --level N";
        return std::nullopt;
    }
    if (options.dataDir.empty()) {
        options.dataDir = defaultDataDir();
    }
    return options;
}

}  // namespace app
