/*
 * Reads the bot's command-line options and decides whether they fit together and with the game's
 * own. autoplayCommandLine gives the parser two callbacks on the same AutoplayOptions: the first
 * registers the rules that fill it, the second checks the result and then supplies the default
 * player models. That order matters, because the check reads an empty player list as "no --player
 * given".
 */
#include "bot/AutoplayOptions.h"

namespace app {

namespace {

// "7" gives 7 to 7 and "3-12" gives 3 to 12, while "12-3" and "0-5" are refused. first and last
// may already be overwritten when the answer is false.
bool parseLevels(const std::string& text, int& first, int& last) {
    const auto dash = text.find('-');
    if (dash == std::string::npos) {
        if (!parseWholeNumber(text, first)) {
            return false;
        }
        last = first;
    } else if (!parseWholeNumber(text.substr(0, dash), first) ||
               !parseWholeNumber(text.substr(dash + 1), last)) {
        return false;
    }
    return first >= 1 && last <= 30 && first <= last;
}

void addAutoplayRules(OptionTable& table, AutoplayOptions& autoplay) {
    table.flag("--autoplay", autoplay.autoplay);
    table.value("--runs", "a number of plays from 1 to 100000", [&autoplay](const std::string& value) {
        // Tells an explicit --runs 1 from the default of 1, so that it too can be refused when the
        // bot is not playing.
        autoplay.runsGiven = true;
        return parseWholeNumber(value, autoplay.runs) && autoplay.runs >= 1 && autoplay.runs <= 100000;
    });
    table.path("--report", autoplay.reportFile);
    table.value("--levels", "a level or a range of levels within 1-30, such as 1-30 or 7",
                [&autoplay](const std::string& value) {
                    autoplay.levelsGiven = true;
                    return parseLevels(value, autoplay.firstLevel, autoplay.lastLevel);
                });
    table.value(
        "--jobs", "a number of plays side by side from 1 to 256", [&autoplay](const std::string& value) {
            return parseWholeNumber(value, autoplay.jobs) && autoplay.jobs >= 1 && autoplay.jobs <= 256;
        });
    table.value("--player", "casual or expert", [&autoplay](const std::string& value) {
        // Replaces the list instead of adding to it, so --player leaves exactly one model.
        autoplay.players = {value};
        return value == "casual" || value == "expert";
    });
}

// Answers the first problem found, or nothing when the options fit. With both --autoplay and
// --report given, the rules of the report apply.
OptionProblem checkAutoplayOptions(const AutoplayOptions& autoplay, const Options& options) {
    if (!autoplay.active()) {
        if (autoplay.runsGiven || autoplay.levelsGiven || !autoplay.players.empty()) {
            return std::string(autoplay.runsGiven     ? "--runs"
                               : autoplay.levelsGiven ? "--levels"
                                                      : "--player") +
                   " goes with --autoplay or --report";
        }
        return std::nullopt;
    }
    const bool report = !autoplay.reportFile.empty();
    if (autoplay.levelsGiven && !report) {
        return "--levels goes with --report";
    }
    // Level 0 stands for no --level on the command line.
    if (report && options.level != 0) {
        return "--report plays the levels of --levels, not --level";
    }
    if (!report && options.level == 0) {
        return "--autoplay needs --level N (or --report FILE.svg with --levels)";
    }
    if (!options.replayFile.empty()) {
        return "--replay plays a recording without the bot: it goes without --autoplay and --report";
    }
    // The count itself is compared, so an explicit --runs 1 may go with --record. A report is
    // refused even for one level and one run: by default it plays two models, and the second
    // recording would replace the first in the same file.
    if (!options.recordFile.empty() && (autoplay.runs != 1 || report)) {
        return "--record keeps one play: it goes without --runs and --report";
    }
    if (!options.screenshotFile.empty() || options.boardPreview != 0 || !options.checkLevelsFile.empty() ||
        !options.open.empty()) {
        return "--autoplay and --report go without --screenshot, --board-preview, --check-levels and --open";
    }
    return std::nullopt;
}

}  // namespace

// The defaults in this text are written out by hand and must follow AutoplayOptions, parseLevels
// and the player lists in autoplayCommandLine.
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
           "  --player casual|expert  the player model: expert weighs every swap, casual looks at "
           "neighbours\n"
           "                          and waits for hints (default: expert for --autoplay, both for "
           "--report)\n"
           "  with --summary: one JSON line per play and one on all plays; --frames N caps each play\n";
}

ExtraOptions autoplayCommandLine(AutoplayOptions& into) {
    return {[&into](OptionTable& table) { addAutoplayRules(table, into); },
            [&into](const Options& options) {
                auto problem = checkAutoplayOptions(into, options);
                // The order of the names is also the order in which each level's plays and
                // summaries come out.
                if (!problem && into.players.empty()) {
                    into.players = into.reportFile.empty() ? std::vector<std::string>{"expert"}
                                                           : std::vector<std::string>{"expert", "casual"};
                }
                return problem;
            }};
}

}  // namespace app
