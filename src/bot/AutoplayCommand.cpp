#include "bot/AutoplayCommand.h"

#include <fstream>
#include <ostream>
#include <vector>

#include "bot/AutoplayRun.h"
#include "bot/DifficultyReport.h"

namespace app {

namespace {

constexpr int kCannotStart = 2;
constexpr int kFaultFound = 3;

bool writeFile(const std::filesystem::path& file, const std::string& text, std::ostream& err) {
    std::ofstream stream(file, std::ios::trunc);
    stream << text;
    stream.flush();
    if (!stream) {
        err << "gearwork: cannot write " << file.string() << '\n';
        return false;
    }
    return true;
}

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

PlaySettings settingsFor(const Options& options, const AutoplayOptions& autoplay, int level, int run) {
    PlaySettings settings;
    settings.level = level;
    settings.seed = options.seed + static_cast<std::uint64_t>(run);
    settings.control = options.control;
    settings.headless = options.headless;
    if (options.dataDirGiven) {
        settings.dataDir = options.dataDir;
    }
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
    const bool report = !autoplay.reportFile.empty();
    const int first = report ? autoplay.firstLevel : options.level;
    const int last = report ? autoplay.lastLevel : options.level;
    bool fault = false;
    std::vector<PlaySummary> summaries;
    for (int level = first; level <= last; ++level) {
        std::vector<PlayResult> plays;
        for (int run = 0; run < autoplay.runs; ++run) {
            std::string error;
            auto play = playLevel(settingsFor(options, autoplay, level, run), error);
            if (!play) {
                err << "gearwork: " << error << '\n';
                return kCannotStart;
            }
            if (play->faulty()) {
                fault = true;
                tellFault(*play, err);
            }
            if (options.summary) {
                out << play->toJson().dump() << std::endl;
            }
            if (!options.recordFile.empty() && !writeFile(options.recordFile, play->recording, err)) {
                return 1;
            }
            if (play->result == "stopped") {
                break;
            }
            plays.push_back(std::move(*play));
        }
        summaries.push_back(summarise(level, plays));
        if (options.summary) {
            auto line = summaries.back().toJson();
            line["seed"] = options.seed;
            out << line.dump() << std::endl;
        }
    }
    if (report) {
        DifficultyReport difficulty(summaries, autoplay.runs, options.seed);
        out << difficulty.table();
        if (!writeFile(autoplay.reportFile, difficulty.chart(), err)) {
            return 1;
        }
    }
    return fault ? kFaultFound : 0;
}

}  // namespace app
