/*
 * Plays a level, or a range of levels when a difficulty report is asked for, with the autoplay bot
 * and turns the results into output and an exit code. It first builds one flat list of play
 * settings, hands it to a pool that may run several at once, then walks the results in the same
 * nested order of level, player and run to group them into summaries. Faults go to the error
 * stream, JSON lines and the report table to the output stream, and the report chart to a file.
 */
#include "bot/AutoplayCommand.h"

#include <ostream>
#include <vector>

#include "app/AssetFolder.h"
#include "app/LevelCheckCommand.h"
#include "bot/AutoplayRun.h"
#include "bot/DifficultyReport.h"
#include "bot/PlayPool.h"
#include "engine/OutputFile.h"

namespace app {

namespace {

// Exit codes beside 0 for a run without trouble and 1 for a recording, report or progress that
// could not be saved.
constexpr int kCannotStart = 2;
constexpr int kFaultFound = 3;

// An empty string from the writer means success; otherwise its text is the reason shown in the
// message.
bool writeFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    if (const std::string problem = engine::writeOutputFile(file, text); !problem.empty()) {
        err << "gearwork: cannot write " << file.string() << " (" << problem << ")\n";
        return false;
    }
    return true;
}

// Prints only for "broken" and "stuck"; a play with another result passes through silently.
void tellFault(const PlayResult& play, std::ostream& err) {
    if (play.result == "broken") {
        err << "gearwork: level " << play.level << ", seed " << play.seed << ", frame " << play.violationFrame
            << ": the quiet board broke the invariants:";
        for (const auto& what : play.violations) {
            err << "\n  " << what;
        }
        err << '\n';
    } else if (play.result == "stuck") {
        err << "gearwork: level " << play.level << ", seed " << play.seed << ", frame " << play.frames
            << ": stuck: " << play.why << '\n';
    }
}

// What every play of the run shares: the game's data and the level file to play.
struct PlayData {
    std::filesystem::path assetsDir;
    // Stays unset when no level file was named.
    std::optional<std::string> levelText;
};

PlaySettings settingsFor(const Options& options, const AutoplayOptions& autoplay, const PlayData& data,
                         int level, int run, const std::string& player) {
    PlaySettings settings;
    settings.assetsDir = data.assetsDir;
    settings.levelText = data.levelText;
    settings.player = player;
    settings.level = level;
    // Run 0 plays the base seed itself: with seed 100 and three runs the seeds are 100, 101 and
    // 102. Neither level nor player enters the sum, so each player model meets the same seeds on a
    // level.
    settings.seed = options.seed + static_cast<std::uint64_t>(run);
    settings.control = options.control;
    settings.reduceMotion = options.reduceMotion;
    settings.headless = options.headless;
    if (options.dataDirGiven) {
        settings.dataDir = options.dataDir;
    }
    // A negative frame count means no limit was asked for, so the default of the settings stands.
    if (options.frames >= 0) {
        settings.maxFrames = options.frames;
    }
    settings.clockOffsetSeconds = options.clockOffsetSeconds;
    settings.log = options.log;
    settings.record = !options.recordFile.empty();
    settings.keepFinalSummary = autoplay.runs == 1 && autoplay.reportFile.empty();
    return settings;
}

}  // namespace

int runAutoplay(const Options& options, const AutoplayOptions& autoplay, std::ostream& out,
                std::ostream& err) {
    PlayData data;
    // The assignment inside the condition keeps the text for the plays and stops the run when
    // reading gave nothing.
    if (!options.levelFile.empty() && !(data.levelText = readLevelFileToPlay(options.levelFile, err))) {
        return kCannotStart;
    }
    if (auto assetsDir = findAssetsDir()) {
        data.assetsDir = *assetsDir;
    } else {
        err << "gearwork: " << missingAssetsMessage() << '\n';
        return kCannotStart;
    }
    const bool report = !autoplay.reportFile.empty();
    const int first = report ? autoplay.firstLevel : options.level;
    const int last = report ? autoplay.lastLevel : options.level;
    std::vector<PlaySettings> asked;
    for (int level = first; level <= last; ++level) {
        for (const auto& player : autoplay.players) {
            for (int run = 0; run < autoplay.runs; ++run) {
                // The nesting here fixes the order of the list, and the loops that read the
                // results must match it.
                asked.push_back(settingsFor(options, autoplay, data, level, run, player));
            }
        }
    }
    // Windows open one at a time.
    // Plays in the player's folder go one after the other: only one copy of the game writes a folder at a
    // time, and each play keeps what the one before it saved.
    const int jobs = options.headless && !options.dataDirGiven
                         ? (autoplay.jobs > 0 ? autoplay.jobs : PlayPool::availableCores())
                         : 1;
    PlayProgressLine progress(static_cast<int>(asked.size()));
    const auto plays = PlayPool(jobs).playAll(
        asked, [&progress](int done, const PlaySettings& play) { progress.update(done, play); });

    bool fault = false;
    bool unsaved = false;
    std::vector<PlaySummary> summaries;
    // Position in the flat list. With two players and three runs, the second player's first run on
    // the second level is 6 + 3 = 9. It advances in the loop header, so a play that is skipped
    // still uses up its place.
    std::size_t index = 0;
    for (int level = first; level <= last; ++level) {
        for (const auto& player : autoplay.players) {
            std::vector<PlayResult> played;
            for (int run = 0; run < autoplay.runs; ++run, ++index) {
                const PooledPlay& play = plays[index];
                if (!play.result) {
                    if (!play.error.empty()) {
                        err << "gearwork: " << play.error << '\n';
                        return kCannotStart;
                    }
                    continue;  // not played: the window of an earlier play was closed
                }
                unsaved = unsaved || play.result->progressUnsaved;
                if (play.result->faulty()) {
                    fault = true;
                    tellFault(*play.result, err);
                }
                if (options.summary) {
                    out << play.result->toJson().dump() << std::endl;
                }
                if (!options.recordFile.empty() &&
                    !writeFile(options.recordFile, play.result->recording, err)) {
                    return 1;
                }
                // A stopped play may still have printed its own line above, but it is kept out of
                // the figures for the level.
                if (play.result->result != "stopped") {
                    played.push_back(*play.result);
                }
            }
            summaries.push_back(summarise(level, played));
            summaries.back().player = player;
            if (options.summary) {
                auto line = summaries.back().toJson();
                // The summary covers several runs, so it carries the base seed from which theirs
                // are counted.
                line["seed"] = options.seed;
                out << line.dump() << std::endl;
            }
        }
    }
    if (report) {
        DifficultyReport difficulty(summaries, autoplay.runs, options.seed);
        out << difficulty.table();
        if (!writeFile(autoplay.reportFile, difficulty.chart(), err)) {
            return 1;
        }
    }
    // Tested only after all results are told and the report is written, and ahead of unsaved
    // progress, so a fault decides the exit code when both happened.
    if (fault) {
        return kFaultFound;
    }
    // Plays in a folder of their own leave nothing to keep; in the player's folder the progress counts.
    if (unsaved && options.dataDirGiven) {
        err << "gearwork: the progress of the plays could not be saved to " << options.dataDir
            << " (see --log)\n";
        return 1;
    }
    return 0;
}

}  // namespace app
