#pragma once

#include <string>
#include <vector>

#include "bot/AutoplayRun.h"

namespace app {

// The level designers' difficulty report from the bot's plays: the win rate and the median score of each
// level as an SVG chart, and the same figures as a table (Markdown, so that it can go into the README as it
// is).
class DifficultyReport {
public:
    DifficultyReport(std::vector<PlaySummary> levels, int runs, unsigned long long seed);

    std::string table() const;
    std::string chart() const;

private:
    std::vector<PlaySummary> levels;
    int runs;
    unsigned long long seed;
};

}  // namespace app
