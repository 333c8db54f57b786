/*
 * Turns play summaries into a Markdown table and an SVG chart. The constructor first settles the
 * order of the players, then gives each level one entry per player, so an index into players is
 * also an index into every level's models. Both outputs only read that state. The chart appends
 * shapes to one stream, with a ChartFrame turning level indexes and shares into coordinates; SVG
 * paints in document order, so the order of the draw calls decides what lies on top.
 */
#include "bot/DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A limit of -1 counts as absent. A level with 20 moves and 60 seconds gives "20 moves, 60 s".
std::string limitsOf(const PlaySummary& level) {
    std::string limits;
    if (level.movesAllowed != -1) {
        limits = std::to_string(level.movesAllowed) + " moves";
    }
    if (level.secondsAllowed != -1) {
        limits += (limits.empty() ? "" : ", ") + std::to_string(level.secondsAllowed) + " s";
    }
    return limits.empty() ? "none" : limits;
}

std::string typeOf(const PlaySummary& level) {
    if (level.levelType == "COLOR_MATCH") {
        return "colour";
    }
    if (level.levelType == "NUMBER_MATCH") {
        return "number";
    }
    return level.levelType == "COLOR_AND_NUMBER_MATCH" ? "both" : "?";
}

std::string percent(double share) {
    return fixed(100.0 * share, 0) + " %";
}

std::string againstTarget(const PlaySummary& model) {
    return model.scoreToReach > 0 ? percent(model.medianShareOfTarget) : "-";
}

// The win count is checked before attemptsPerWin is asked, because without a win there is no
// number of plays per win to show.
std::string attempts(const PlaySummary& model) {
    return model.wins > 0 ? fixed(model.attemptsPerWin(), 1) : "-";
}

std::string bestTenth(const PlaySummary& model) {
    return model.bestTenthWon ? percent(model.bestTenthShareUsed) : "-";
}

// The models in a fixed order: the casual player first, as the one the curve is made for.
int rank(const std::string& player) {
    // Other names share rank 2; the stable sort in the constructor leaves them in the order they
    // first arrived.
    return player == "casual" ? 0 : player == "expert" ? 1 : 2;
}

const char* colourOf(std::size_t model) {
    // The colour follows the position in players, not the name: a report with the expert alone
    // draws it in the first colour. A fourth player would get the first colour again.
    static const char* colours[] = {"#3b7dd8", "#e08a1e", "#6a4c93"};
    return colours[model % 3];
}

std::string escaped(const std::string& text) {
    // The result is collected in a separate string, so the ampersands inserted here are not
    // escaped a second time.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

DifficultyReport::DifficultyReport(const std::vector<PlaySummary>& summaries, int plays,
                                   unsigned long long firstSeed)
    : runs(plays), seed(firstSeed) {
    // The players are gathered before the levels are built, because each level's models vector
    // gets its final size from this list.
    for (const auto& summary : summaries) {
        if (std::find(players.begin(), players.end(), summary.player) == players.end()) {
            players.push_back(summary.player);
        }
    }
    // Must come before the levels are filled: moving a player afterwards would attach its figures
    // to another name.
    std::stable_sort(players.begin(), players.end(),
                     [](const std::string& a, const std::string& b) { return rank(a) < rank(b); });
    for (const auto& summary : summaries) {
        auto level = std::find_if(levels.begin(), levels.end(), [&summary](const Level& seen) {
            return seen.about.level == summary.level;
        });
        if (level == levels.end()) {
            // The first summary met for a level supplies its type, mode, goal and limits. An entry
            // in models stays default-constructed for a player without a summary of this level.
            levels.push_back(Level{summary, std::vector<PlaySummary>(players.size())});
            // push_back may have moved the vector's storage, so the iterator is taken anew.
            level = levels.end() - 1;
        }
        const auto model = std::find(players.begin(), players.end(), summary.player) - players.begin();
        // The search cannot miss, since the first loop stored every name. A second summary for the
        // same level and player would replace the first.
        level->models[static_cast<std::size_t>(model)] = summary;
    }
    std::sort(levels.begin(), levels.end(),
              [](const Level& a, const Level& b) { return a.about.level < b.about.level; });
}

std::string DifficultyReport::table() const {
    std::ostringstream out;
    out << "| level | type | mode | goal | limits | plays |";
    // The separator row grows along with the header: 6 cells for the level, 5 per player and 2 at
    // the end, so two players make 18. A new column needs its cell here and in the rows below.
    std::string rule = "|---:|---|---|---|---|---:|";
    for (const auto& player : players) {
        out << ' ' << player << " won | " << player << " tries | " << player << " used | " << player
            << " best tenth | " << player << " score |";
        rule += "---:|---:|---:|---:|---:|";
    }
    out << " stuck | broken |\n" << rule << "---:|---:|\n";
    for (const auto& level : levels) {
        const auto& about = level.about;
        // A mode other than OBJECTIVE_MODE is listed as target. The plays figure is the one in the
        // level's first summary, not a sum over the models.
        out << "| " << about.level << " | " << typeOf(about) << " | "
            << (about.mode == "OBJECTIVE_MODE" ? "objective" : "target") << " | " << about.goal << " | "
            << limitsOf(about) << " | " << about.plays << " |";
        int stuck = 0;
        int broken = 0;
        for (const auto& model : level.models) {
            out << ' ' << percent(model.winRate()) << " | " << attempts(model) << " | "
                << percent(model.medianShareUsed) << " | " << bestTenth(model) << " | "
                << againstTarget(model) << " |";
            stuck += model.stuck;
            broken += model.broken;
        }
        out << ' ' << stuck << " | " << broken << " |\n";
    }
    return out.str();
}

// The plot's frame: win rates and shares of the limit on the left axis (0 to 100 %), scores against the
// target on the right one (0 to 150 %).
struct ChartFrame {
    // Lengths are in viewBox units. They leave a plot 830 wide and 350 high that ends at y = 410;
    // below it come the level numbers at 426, the rows of attempts from 444, the axis title at 490
    // and the legend at 520.
    static constexpr double kWidth = 1000;
    static constexpr double kHeight = 540;
    static constexpr double kLeft = 90;
    static constexpr double kRight = 80;
    static constexpr double kTop = 60;
    static constexpr double kBottom = 130;
    static constexpr double kTargetTop = 1.5;
    double plotWidth = kWidth - kLeft - kRight;
    double plotHeight = kHeight - kTop - kBottom;
    double slot = 1;

    // The middle of a level's column: with 10 levels a slot is 83 wide, and index 0 sits at 90 +
    // 41.5 = 131.5.
    double x(std::size_t level) const { return kLeft + slot * (static_cast<double>(level) + 0.5); }
    // SVG's y grows downwards, hence the 1 minus: a share of 0.5 lands at 60 + 350 * 0.5 = 235.
    // Values outside 0 to 1 are pinned to the plot's edge.
    double yOfShare(double share) const { return kTop + plotHeight * (1.0 - std::clamp(share, 0.0, 1.0)); }
    // The full height stands for 1.5 here, so 0.75 of the target also lands at 235 and the target
    // itself at about 176.7. Scores beyond 1.5 stay at the top edge; the tooltip still gives their
    // true figure.
    double yOfTarget(double share) const {
        return kTop + plotHeight * (1.0 - std::clamp(share, 0.0, kTargetTop) / kTargetTop);
    }
};

namespace {

void drawAxes(std::ostringstream& svg, const ChartFrame& frame) {
    for (int tick = 0; tick <= 100; tick += 20) {
        const double y = frame.yOfShare(tick / 100.0);
        svg << "<line x1=\"" << ChartFrame::kLeft << "\" y1=\"" << fixed(y, 1) << "\" x2=\""
            << ChartFrame::kLeft + frame.plotWidth << "\" y2=\"" << fixed(y, 1)
            << "\" stroke=\"#dddddd\"/>\n";
        svg << "<text x=\"" << ChartFrame::kLeft - 8 << "\" y=\"" << fixed(y + 4, 1)
            << "\" text-anchor=\"end\">" << tick << " %</text>\n";
    }
    // These ticks get no grid lines, because between the two ends they fall at other heights than
    // those of the left axis.
    for (int tick = 0; tick <= 150; tick += 25) {
        const double y = frame.yOfTarget(tick / 100.0);
        svg << "<text x=\"" << ChartFrame::kLeft + frame.plotWidth + 8 << "\" y=\"" << fixed(y + 4, 1)
            << "\" fill=\"#555555\">" << tick << " %</text>\n";
    }
    svg << "<rect x=\"" << ChartFrame::kLeft << "\" y=\"" << ChartFrame::kTop << "\" width=\""
        << frame.plotWidth << "\" height=\"" << frame.plotHeight << "\" fill=\"none\" stroke=\"#333333\"/>\n";
    svg << "<text x=\"" << ChartFrame::kLeft + frame.plotWidth / 2 << "\" y=\"" << ChartFrame::kHeight - 50
        << "\" text-anchor=\"middle\" font-size=\"14\">Level (below: plays a win takes)</text>\n";
    svg << "<text transform=\"translate(20 " << ChartFrame::kTop + frame.plotHeight / 2
        << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\">Win rate, share of the limit "
           "used</text>\n";
    svg << "<text transform=\"translate(" << ChartFrame::kWidth - 16 << ' '
        << ChartFrame::kTop + frame.plotHeight / 2
        << ") rotate(90)\" text-anchor=\"middle\" font-size=\"14\">Median score against the target</text>\n";
}

}  // namespace

// Level types shaded behind everything.
void DifficultyReport::drawTypes(std::ostringstream& svg, const ChartFrame& frame) const {
    const char* shades[] = {"#eef4ff", "#fff4e8", "#eefbee"};
    // Neighbouring levels of one type share a band. Types A, A, B close the first band at i = 2,
    // two slots wide, and the second at i = 3, one slot wide.
    std::size_t start = 0;
    int shade = 0;
    for (std::size_t i = 1; i <= levels.size(); ++i) {
        // The loop runs one past the last level to close the final band; the size test comes first
        // so that levels[i] is not read there.
        if (i == levels.size() || levels[i].about.levelType != levels[start].about.levelType) {
            const double x = ChartFrame::kLeft + frame.slot * static_cast<double>(start);
            const double width = frame.slot * static_cast<double>(i - start);
            svg << "<rect class=\"type\" x=\"" << fixed(x, 1) << "\" y=\"" << ChartFrame::kTop
                << "\" width=\"" << fixed(width, 1) << "\" height=\"" << frame.plotHeight << "\" fill=\""
                << shades[shade % 3] << "\"/>\n";
            svg << "<text x=\"" << fixed(x + width / 2, 1) << "\" y=\"" << ChartFrame::kTop + 14
                << "\" text-anchor=\"middle\" fill=\"#667\">" << escaped(typeOf(levels[start].about))
                << " match</text>\n";
            start = i;
            ++shade;
        }
    }
}

// Per model: a win-rate bar, a dashed line through the median shares of the limit used and a diamond for
// the median score against the target.
void DifficultyReport::drawModel(std::ostringstream& svg, const ChartFrame& frame, std::size_t model) const {
    // The bars of a level fill 70 % of its slot, centred: with a slot of 83 and two players each
    // is 29.05 wide, and the second begins at the slot's middle.
    const double barWidth = frame.slot * 0.7 / static_cast<double>(std::max<std::size_t>(players.size(), 1));
    const char* colour = colourOf(model);
    std::string points;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& figures = levels[i].models[model];
        const double x = frame.x(i) - frame.slot * 0.35 + barWidth * static_cast<double>(model);
        const double y = frame.yOfShare(figures.winRate());
        svg << "<rect class=\"win\" x=\"" << fixed(x, 1) << "\" y=\"" << fixed(y, 1) << "\" width=\""
            << fixed(barWidth, 1) << "\" height=\"" << fixed(ChartFrame::kTop + frame.plotHeight - y, 1)
            << "\" fill=\"" << colour << "\"><title>level " << levels[i].about.level << ", " << players[model]
            << ": " << percent(figures.winRate()) << " won</title></rect>\n";
        // The points sit at the slot's middle for every model, not over that model's bar, so the
        // lines can be compared level by level.
        points += (points.empty() ? "" : " ") + fixed(frame.x(i), 1) + "," +
                  fixed(frame.yOfShare(figures.medianShareUsed), 1);
        // The path starts 5 above the score's height and runs clockwise, which puts the diamond's
        // centre on it. A level without a score to reach gets no diamond.
        if (figures.scoreToReach > 0) {
            const double ty = frame.yOfTarget(figures.medianShareOfTarget);
            svg << "<path class=\"target\" d=\"M" << fixed(x + barWidth / 2, 1) << ' ' << fixed(ty - 5, 1)
                << " l5 5 l-5 5 l-5 -5 z\" fill=\"#ffffff\" stroke=\"" << colour
                << "\" stroke-width=\"2\"><title>level " << levels[i].about.level << ", " << players[model]
                << ": median score " << percent(figures.medianShareOfTarget)
                << " of the target</title></path>\n";
        }
    }
    svg << "<polyline class=\"used\" points=\"" << points << "\" fill=\"none\" stroke=\"" << colour
        << "\" stroke-width=\"2\" stroke-dasharray=\"6 3\"/>\n";
    drawBestTenth(svg, frame, model);
    drawAttempts(svg, frame, model);
}

// A dotted line through the share of the limit within which the best tenth of the plays were won, broken
// where that tenth holds a lost play.
void DifficultyReport::drawBestTenth(std::ostringstream& svg, const ChartFrame& frame,
                                     std::size_t model) const {
    std::string points;
    // Ends the current run of points. With the third of five levels lost, levels 1 and 2 make one
    // line and 4 and 5 another; an empty run writes nothing.
    const auto flush = [&] {
        if (!points.empty()) {
            svg << "<polyline class=\"best\" points=\"" << points << "\" fill=\"none\" stroke=\""
                << colourOf(model) << "\" stroke-width=\"2\" stroke-dasharray=\"1 3\" "
                << "stroke-linecap=\"round\"/>\n";
        }
        points.clear();
    };
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& figures = levels[i].models[model];
        if (!figures.bestTenthWon) {
            flush();
            continue;
        }
        points += (points.empty() ? "" : " ") + fixed(frame.x(i), 1) + "," +
                  fixed(frame.yOfShare(figures.bestTenthShareUsed), 1);
    }
    // The last run has no lost level after it to end it.
    flush();
}

// A row under the level numbers: how many plays a win takes, per level.
void DifficultyReport::drawAttempts(std::ostringstream& svg, const ChartFrame& frame,
                                    std::size_t model) const {
    // The rows begin 34 under the plot to clear the level numbers at 16, and each model moves down
    // by 16: 444, 460, 476.
    const double y = ChartFrame::kTop + frame.plotHeight + 34 + 16 * static_cast<double>(model);
    svg << "<text x=\"" << ChartFrame::kLeft - 8 << "\" y=\"" << fixed(y, 1)
        << "\" text-anchor=\"end\" fill=\"" << colourOf(model) << "\">" << escaped(players[model])
        << "</text>\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& figures = levels[i].models[model];
        svg << "<text class=\"tries\" x=\"" << fixed(frame.x(i), 1) << "\" y=\"" << fixed(y, 1)
            << "\" text-anchor=\"middle\" font-size=\"10\" fill=\"" << colourOf(model) << "\">"
            << attempts(figures) << "<title>level " << levels[i].about.level << ", "
            << escaped(players[model]) << ": " << attempts(figures) << " plays a win</title></text>\n";
    }
}

void DifficultyReport::drawLegend(std::ostringstream& svg) const {
    const double y = ChartFrame::kHeight - 20;
    double x = ChartFrame::kLeft;
    // The marks repeat the dash patterns and the diamond of drawModel and drawBestTenth and have
    // to change together with them. One model's entry takes 450 units.
    for (std::size_t model = 0; model < players.size(); ++model) {
        const char* colour = colourOf(model);
        svg << "<rect x=\"" << x << "\" y=\"" << y - 10 << "\" width=\"12\" height=\"12\" fill=\"" << colour
            << "\"/>\n<text x=\"" << x + 18 << "\" y=\"" << y << "\">" << escaped(players[model])
            << ": won</text>\n";
        svg << "<line x1=\"" << x + 100 << "\" y1=\"" << y - 4 << "\" x2=\"" << x + 124 << "\" y2=\"" << y - 4
            << "\" stroke=\"" << colour << "\" stroke-width=\"2\" stroke-dasharray=\"6 3\"/>\n<text x=\""
            << x + 130 << "\" y=\"" << y << "\">limit used</text>\n";
        svg << "<line x1=\"" << x + 200 << "\" y1=\"" << y - 4 << "\" x2=\"" << x + 224 << "\" y2=\"" << y - 4
            << "\" stroke=\"" << colour << "\" stroke-width=\"2\" stroke-dasharray=\"1 3\" "
            << "stroke-linecap=\"round\"/>\n<text x=\"" << x + 230 << "\" y=\"" << y
            << "\">best tenth used</text>\n";
        svg << "<path d=\"M" << x + 345 << ' ' << y - 9 << " l5 5 l-5 5 l-5 -5 z\" fill=\"#ffffff\" stroke=\""
            << colour << "\" stroke-width=\"2\"/>\n<text x=\"" << x + 355 << "\" y=\"" << y
            << "\">score / target</text>\n";
        x += 450;
    }
}

std::string DifficultyReport::chart() const {
    ChartFrame frame;
    // Set before any drawing, since x and the bar widths depend on it. With no levels the floor of
    // 1 avoids a division by zero.
    frame.slot = frame.plotWidth / std::max<double>(1, static_cast<double>(levels.size()));
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << ChartFrame::kWidth << "\" height=\""
        << ChartFrame::kHeight << "\" viewBox=\"0 0 " << ChartFrame::kWidth << ' ' << ChartFrame::kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // 20 plays from seed 1 read "seeds 1 to 20". The floor of 1 keeps a count of 0 from giving an
    // end before the start.
    svg << "<text x=\"" << ChartFrame::kWidth / 2
        << "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\" font-weight=\"bold\">"
        << "Gearwork difficulty per level and player model (" << runs << " plays each, seeds " << seed
        << " to " << seed + static_cast<unsigned long long>(std::max(runs, 1)) - 1 << ")</text>\n";
    drawTypes(svg, frame);
    drawAxes(svg, frame);
    for (std::size_t model = 0; model < players.size(); ++model) {
        drawModel(svg, frame, model);
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        svg << "<text class=\"level\" x=\"" << fixed(frame.x(i), 1) << "\" y=\""
            << ChartFrame::kTop + frame.plotHeight + 16 << "\" text-anchor=\"middle\">"
            << levels[i].about.level << "</text>\n";
    }
    drawLegend(svg);
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace app
