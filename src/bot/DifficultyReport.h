#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bot/AutoplayRun.h"

namespace app {

struct ChartFrame;

// The level designers' difficulty report from the bot's plays, one column group per player model: the win
// rate, the plays a win takes, the median share of the level's limit used, the share within which the best
// tenth of the plays were won and the median score against the target of each level as an SVG chart, and the
// same figures as a table (Markdown, so that it can go into the README as it is).
class DifficultyReport {
public:
    // The summaries of every level for every model played, in any order.
    DifficultyReport(const std::vector<PlaySummary>& summaries, int runs, unsigned long long seed);

    std::string table() const;
    std::string chart() const;

private:
    struct Level {
        PlaySummary about;                // the level's own figures (type, mode, goal, limits)
        std::vector<PlaySummary> models;  // in the order of players
    };

    void drawTypes(std::ostringstream& svg, const ChartFrame& frame) const;
    void drawModel(std::ostringstream& svg, const ChartFrame& frame, std::size_t model) const;
    void drawBestTenth(std::ostringstream& svg, const ChartFrame& frame, std::size_t model) const;
    void drawAttempts(std::ostringstream& svg, const ChartFrame& frame, std::size_t model) const;
    void drawLegend(std::ostringstream& svg) const;

    std::vector<std::string> players;
    std::vector<Level> levels;
    int runs;
    unsigned long long seed;
};

}  // namespace app
