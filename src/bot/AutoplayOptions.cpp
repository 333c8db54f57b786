#include "bot/AutoplayOptions.h"

#include <charconv>

namespace app {

namespace {

bool parseWhole(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool parseLevels(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!parseWhole(text, first)) {
            return false;
        }
        last = first;
    } else if (!parseWhole(text.substr(0, dash), first) || !parseWhole(text.substr(dash + 1), last)) {
        return false;
    }
    return first >= 1 && last <= 30 && first <= last;
}

}  // namespace

std::string autoplayUsage() {
    return "autoplay (the bot plays through the player's own taps and drags):\n"
           "  --autoplay              with --level N: the bot plays the level until it ends\n"
           "  --runs R                R plays (seeds S, S+1, ...), each from a fresh data folder unless "
           "--data-dir\n"
           "  --report FILE.svg       the difficulty report: win rate and median score per level as a chart, "
           "and a\n"
           "                          table on standard output\n"
           "  --levels A-B            the levels of --report (default 1-30)\n"
           "  --jobs N                plays side by side, headless (default: one per processor)\n"
           "  with --summary: one JSON line per play and one on all plays; --frames N caps each play\n";
}

std::optional<AutoplayOptions> takeAutoplayOptions(const std::vector<std::string>& arguments,
                                                   std::vector<std::string>& rest, std::string& error) {
    AutoplayOptions options;
    bool runsGiven = false;
    rest.clear();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue =
            argument == "--runs" || argument == "--report" || argument == "--levels" || argument == "--jobs";
        if (takesValue && i + 1 >= arguments.size()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--runs") {
            const std::string& value = arguments[++i];
            if (!parseWhole(value, options.runs) || options.runs < 1 || options.runs > 100000) {
                error = "--runs takes a number of plays from 1 to 100000, not \"" + value + "\"";
                return std::nullopt;
            }
            runsGiven = true;
        } else if (argument == "--jobs") {
            const std::string& value = arguments[++i];
            if (!parseWhole(value, options.jobs) || options.jobs < 1 || options.jobs > 256) {
                error = "--jobs takes a number of plays side by side from 1 to 256, not \"" + value + "\"";
                return std::nullopt;
            }
        } else if (argument == "--report") {
            const std::string& value = arguments[++i];
            if (value.empty()) {
                error = "--report must not be empty";
                return std::nullopt;
            }
            options.reportFile = value;
        } else if (argument == "--levels") {
            const std::string& value = arguments[++i];
            if (!parseLevels(value, options.firstLevel, options.lastLevel)) {
                error = "--levels takes a level or a range of levels within 1-30, such as 1-30 or 7, not \"" +
                        value + "\"";
                return std::nullopt;
            }
            options.levelsGiven = true;
        } else {
            if (argument == "--data-dir") {
                options.dataDirGiven = true;
            }
            rest.push_back(argument);
        }
    }
    auto has = [&rest](const char* option) {
        for (const auto& argument : rest) {
            if (argument == option) {
                return true;
            }
        }
        return false;
    };
    if (!options.active()) {
        if (runsGiven || options.levelsGiven) {
            error = std::string(runsGiven ? "--runs" : "--levels") + " goes with --autoplay or --report";
            return std::nullopt;
        }
        return options;
    }
    if (options.levelsGiven && options.reportFile.empty()) {
        error = "--levels goes with --report";
        return std::nullopt;
    }
    if (!options.reportFile.empty() && has("--level")) {
        error = "--report plays the levels of --levels, not --level";
        return std::nullopt;
    }
    if (options.reportFile.empty() && !has("--level")) {
        error = "--autoplay needs --level N (or --report FILE.svg with --levels)";
        return std::nullopt;
    }
    if (has("--replay")) {
        error = "--replay plays a recording without the bot: it goes without --autoplay and --report";
        return std::nullopt;
    }
    if (has("--record") && (options.runs != 1 || !options.reportFile.empty())) {
        error = "--record keeps one play: it goes without --runs and --report";
        return std::nullopt;
    }
    if (has("--screenshot") || has("--board-preview") || has("--check-levels") || has("--open")) {
        error = "--autoplay and --report go without --screenshot, --board-preview, --check-levels and --open";
        return std::nullopt;
    }
    return options;
}

}  // namespace app
