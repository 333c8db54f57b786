// The difficulty report: a table row per level and a chart whose bars and dots stand where the figures say.
#include <gtest/gtest.h>

#include <string>

#include "bot/DifficultyReport.h"

namespace {

app::PlaySummary level(int number, int plays, int wins, double medianScore) {
    app::PlaySummary summary;
    summary.level = number;
    summary.plays = plays;
    summary.wins = wins;
    summary.losses = plays - wins;
    summary.medianScore = medianScore;
    summary.movesAllowed = 20;
    summary.mode = "TARGET_MODE";
    summary.levelType = number <= 10 ? "COLOR_MATCH" : "NUMBER_MATCH";
    summary.goal = "score 400";
    return summary;
}

int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

TEST(DifficultyReport, TheTableHasARowPerLevelWithItsWinRate) {
    const app::DifficultyReport report({level(1, 4, 4, 900), level(2, 4, 2, 600), level(11, 4, 0, 300)}, 4,
                                       1);
    const std::string table = report.table();
    EXPECT_EQ(count(table, "\n"), 5);
    EXPECT_NE(table.find("| 1 | colour | target | score 400 | 20 moves | 4 | 100 % | 900 |"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("| 2 | colour | target | score 400 | 20 moves | 4 | 50 % | 600 |"),
              std::string::npos);
    EXPECT_NE(table.find("| 11 | number | target | score 400 | 20 moves | 4 | 0 % | 300 |"),
              std::string::npos);
}

TEST(DifficultyReport, BarsAreAsTallAsTheWinRateAndEveryLevelIsNamed) {
    const app::DifficultyReport report({level(1, 4, 4, 900), level(2, 4, 2, 600), level(11, 4, 0, 300)}, 4,
                                       1);
    const std::string svg = report.chart();
    EXPECT_EQ(count(svg, "class=\"win\""), 3);
    EXPECT_EQ(count(svg, "class=\"score\""), 3);
    // The plot is 350 high: a level always won fills it, one never won has no bar.
    EXPECT_NE(svg.find("height=\"350.0\" fill=\"#3b7dd8\"><title>level 1: 100 % won"), std::string::npos)
        << svg;
    EXPECT_NE(svg.find("height=\"175.0\" fill=\"#3b7dd8\"><title>level 2: 50 % won"), std::string::npos);
    EXPECT_NE(svg.find("height=\"0.0\" fill=\"#3b7dd8\"><title>level 11: 0 % won"), std::string::npos);
    for (const char* label : {">1</text>", ">2</text>", ">11</text>", ">Level</text>", ">colour match</text>",
                              ">number match</text>", "plays each, seeds 1 to 4"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

}  // namespace
