// The difficulty report: a table row per level with a column group per player model, and a chart whose bars
// and marks stand where the figures say.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "bot/DifficultyReport.h"

namespace {

app::PlaySummary level(int number, const char* player, int plays, int wins, double shareUsed,
                       double ofTarget) {
    app::PlaySummary summary;
    summary.level = number;
    summary.player = player;
    summary.plays = plays;
    summary.wins = wins;
    summary.losses = plays - wins;
    summary.medianShareUsed = shareUsed;
    // The best tenth of four plays is the best play: won in half the median share, if any play was won.
    summary.bestTenthWon = wins > 0;
    summary.bestTenthShareUsed = wins > 0 ? shareUsed / 2 : 1.0;
    summary.medianShareOfTarget = ofTarget;
    summary.scoreToReach = number == 2 ? 0 : 400;
    summary.movesAllowed = 20;
    summary.mode = number == 2 ? "OBJECTIVE_MODE" : "TARGET_MODE";
    summary.levelType = number <= 10 ? "COLOR_MATCH" : "NUMBER_MATCH";
    summary.goal = number == 2 ? "3 solid" : "score 400";
    return summary;
}

// Given out of order on purpose: the report sorts by level and puts the casual model first.
std::vector<app::PlaySummary> twoModels() {
    return {level(1, "expert", 4, 4, 0.4, 1.1),  level(2, "expert", 4, 3, 0.5, 0),
            level(11, "expert", 4, 4, 0.6, 1.0), level(11, "casual", 4, 1, 0.9, 0.75),
            level(1, "casual", 4, 4, 0.7, 1.05), level(2, "casual", 4, 2, 1.0, 0)};
}

// A level no play of the casual model won: no plays a win, no best tenth.
std::vector<app::PlaySummary> oneNeverWon() {
    auto summaries = twoModels();
    summaries.push_back(level(3, "casual", 4, 0, 1.0, 0.5));
    summaries.push_back(level(3, "expert", 4, 3, 0.6, 1.0));
    return summaries;
}

// The search resumes one character after each hit, so overlapping hits would count too.
int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

TEST(DifficultyReport, TheTableHasARowPerLevelWithBothModels) {
    const app::DifficultyReport report(oneNeverWon(), 4, 1);
    const std::string table = report.table();
    EXPECT_EQ(count(table, "\n"), 6);
    EXPECT_EQ(
        table.rfind("| level | type | mode | goal | limits | plays | casual won | casual tries | casual used "
                    "| casual best tenth | casual score | expert won | expert tries | expert used | expert "
                    "best tenth | expert score | stuck | broken |\n",
                    0),
        0u)
        << table;
    for (const char* row : {"\n| 1 | colour | target | score 400 | 20 moves | 4 | 100 % | 1.0 | 70 % | 35 % "
                            "| 105 % | 100 % | 1.0 | "
                            "40 % | 20 % | 110 % | 0 | 0 |\n",
                            "\n| 2 | colour | objective | 3 solid | 20 moves | 4 | 50 % | 2.0 | 100 % | 50 % "
                            "| - | 75 % | 1.3 | 50 % "
                            "| 25 % | - | 0 | 0 |\n",
                            "\n| 3 | colour | target | score 400 | 20 moves | 4 | 0 % | - | 100 % | - | 50 % "
                            "| 75 % | 1.3 | 60 % | "
                            "30 % | 100 % | 0 | 0 |\n",
                            "\n| 11 | number | target | score 400 | 20 moves | 4 | 25 % | 4.0 | 90 % | 45 % "
                            "| 75 % | 100 % | 1.0 | "
                            "60 % | 30 % | 100 % | 0 | 0 |\n"}) {
        EXPECT_NE(table.find(row), std::string::npos) << row << table;
    }
}

TEST(DifficultyReport, BarsAreAsTallAsTheWinRateAndEveryLevelIsNamed) {
    const app::DifficultyReport report(twoModels(), 4, 1);
    const std::string svg = report.chart();
    EXPECT_EQ(count(svg, "class=\"win\""), 6);
    EXPECT_EQ(count(svg, "class=\"used\""), 2);
    EXPECT_EQ(count(svg, "class=\"target\""), 4) << "no score mark on the objective level";
    // The plot is 350 high: a level always won fills it, one won a quarter of the time a quarter of it.
    EXPECT_NE(svg.find("height=\"350.0\" fill=\"#3b7dd8\"><title>level 1, casual: 100 % won"),
              std::string::npos)
        << svg;
    EXPECT_NE(svg.find("height=\"87.5\" fill=\"#3b7dd8\"><title>level 11, casual: 25 % won"),
              std::string::npos);
    EXPECT_NE(svg.find("height=\"262.5\" fill=\"#e08a1e\"><title>level 2, expert: 75 % won"),
              std::string::npos);
    for (const char* label :
         {">1</text>", ">2</text>", ">11</text>", ">Level (below: plays a win takes)</text>",
          ">colour match</text>", ">number match</text>", "plays each, seeds 1 to 4", ">casual: won</text>",
          ">expert: won</text>"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(DifficultyReport, TheChartShowsTheBestTenthAndThePlaysAWinTakes) {
    const app::DifficultyReport report(oneNeverWon(), 4, 1);
    const std::string svg = report.chart();
    // Level 3's casual best tenth holds a lost play: the casual line breaks there, into levels 1-2 and 11.
    EXPECT_EQ(count(svg, "class=\"best\""), 3);
    EXPECT_NE(svg.find("class=\"best\" points=\""), std::string::npos);
    EXPECT_EQ(count(svg, "class=\"tries\""), 8);
    for (const char* label :
         {">4.0<title>level 11, casual: 4.0 plays a win</title>",
          ">-<title>level 3, casual: - plays a win</title>",
          ">1.3<title>level 3, expert: 1.3 plays a win</title>", ">best tenth used</text>"}) {
        EXPECT_NE(svg.find(label), std::string::npos) << label;
    }
    // The casual line through levels 1 and 2 (the first two slots of four): 35 % and 50 % of the limit.
    const double plotBottom = 60 + 350;
    char points[64];
    std::snprintf(points, sizeof points, "points=\"%.1f,%.1f %.1f,%.1f\"", 90 + 207.5 * 0.5,
                  plotBottom - 350 * 0.35, 90 + 207.5 * 1.5, plotBottom - 350 * 0.5);
    EXPECT_NE(svg.find(std::string("class=\"best\" ") + points), std::string::npos) << points << svg;
}

}  // namespace
