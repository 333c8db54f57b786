/*
 * Turns the per-level play figures into a Markdown table and an SVG chart, both returned as text.
 * The table writes one row for each level through small formatting helpers. The chart first builds
 * a frame that fixes the scales from the number of levels and the highest median score, then hands
 * it to the drawing functions, which append to one stream. SVG paints in document order, so the
 * order of those calls decides what lies on top.
 */
#include "bot/DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {

namespace {

// The buffer cuts the text at 63 characters rather than overrunning, and the result is always
// terminated.
std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// A value of -1 means that the limit is not set. A level with both limits reads like "20 moves, 60
// s", and one with neither reads "none".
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

// Moves take precedence when a level limits both moves and seconds, and they are also the measure
// when it limits neither.
std::string used(const PlaySummary& level) {
    if (level.movesAllowed != -1) {
        return fixed(level.medianMovesUsed, 1) + " moves";
    }
    if (level.secondsAllowed != -1) {
        return fixed(level.medianSecondsUsed, 1) + " s";
    }
    return fixed(level.medianMovesUsed, 1) + " moves";
}

// A round step for an axis, so that about five ticks cover the highest value.
double niceStep(double highest) {
    // The floor of 1 keeps the logarithm finite when every score is zero. For a highest value of
    // 1234 the rough step is 246.8 and the power 100; the factors 1 and 2 fall short, so 2.5 gives
    // a step of 250.
    const double rough = std::max(highest, 1.0) / 5.0;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // The factors must stay in ascending order, since the first one that reaches the rough step is
    // taken.
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= rough) {
            return factor * power;
        }
    }
    return 10.0 * power;
}

// Each input character is handled once, so the ampersands of the entities written here are not
// escaped again.
std::string escaped(const std::string& text) {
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

// Where the chart's parts go: the plot area, one slot a level, the win rate from 0 to 1 up the left axis
// and the median score up the right one.
struct ChartFrame {
    // All sizes are in SVG units. The margins leave a plot area of 850 by 350.
    static constexpr double kWidth = 1000;
    static constexpr double kHeight = 480;
    static constexpr double kLeft = 70;
    static constexpr double kRight = 80;
    static constexpr double kTop = 60;
    static constexpr double kBottom = 70;
    static constexpr double plotWidth = kWidth - kLeft - kRight;
    static constexpr double plotHeight = kHeight - kTop - kBottom;

    // Ten levels get slots of 85 each. An empty list counts as one level, which avoids dividing by
    // zero.
    explicit ChartFrame(const std::vector<PlaySummary>& levels)
        : slot(plotWidth / std::max<double>(1, static_cast<double>(levels.size()))) {
        double highestScore = 0;
        for (const auto& level : levels) {
            highestScore = std::max(highestScore, level.medianScore);
        }
        scoreStep = niceStep(highestScore);
        // The top is rounded up to a whole number of steps: 1234 with a step of 250 gives 1250.
        // Taking at least 1 keeps the top above zero, as yOfScore divides by it.
        scoreTop = scoreStep * std::ceil(std::max(highestScore, 1.0) / scoreStep);
    }

    // The half moves the point to the middle of the slot: with slots of 85, the first level sits
    // at 70 + 42.5 = 112.5.
    double xOf(std::size_t i) const { return kLeft + slot * (static_cast<double>(i) + 0.5); }
    // SVG measures y downwards, so the share is turned over: a rate of 0.25 lies at 60 + 350 *
    // 0.75 = 322.5.
    double yOfRate(double rate) const { return kTop + plotHeight * (1.0 - rate); }
    double yOfScore(double score) const { return kTop + plotHeight * (1.0 - score / scoreTop); }

    double slot;
    double scoreStep = 1;
    double scoreTop = 1;
};

// The level types shaded behind the bars, each named at its top.
void drawLevelTypes(std::ostream& svg, const ChartFrame& frame, const std::vector<PlaySummary>& levels) {
    const char* shades[] = {"#eef4ff", "#fff4e8", "#eefbee"};
    std::size_t start = 0;
    int shade = 0;
    // The loop runs one past the last level so that the final band is closed as well, and the size
    // test comes first to keep that index from being read. Bands follow neighbouring levels of the
    // same type: two colour levels and then a number level give bands two slots and one slot wide.
    // A type that comes back later starts a new band, and an empty list draws none.
    for (std::size_t i = 1; i <= levels.size(); ++i) {
        if (i == levels.size() || levels[i].levelType != levels[start].levelType) {
            const double x = ChartFrame::kLeft + frame.slot * static_cast<double>(start);
            const double width = frame.slot * static_cast<double>(i - start);
            svg << "<rect class=\"type\" x=\"" << fixed(x, 1) << "\" y=\"" << ChartFrame::kTop
                << "\" width=\"" << fixed(width, 1) << "\" height=\"" << ChartFrame::plotHeight
                << "\" fill=\"" << shades[shade % 3] << "\"/>\n";
            svg << "<text x=\"" << fixed(x + width / 2, 1) << "\" y=\"" << ChartFrame::kTop + 14
                << "\" text-anchor=\"middle\" fill=\"#667\">" << escaped(typeOf(levels[start]))
                << " match</text>\n";
            start = i;
            ++shade;
        }
    }
}

// The grid with the win-rate axis on the left, and the median-score axis on the right.
void drawAxes(std::ostream& svg, const ChartFrame& frame) {
    constexpr double kLeft = ChartFrame::kLeft;
    // Whole percentages keep the loop exact; they become a rate only for the position.
    for (int tick = 0; tick <= 100; tick += 20) {
        const double y = frame.yOfRate(tick / 100.0);
        svg << "<line x1=\"" << kLeft << "\" y1=\"" << fixed(y, 1) << "\" x2=\""
            << kLeft + ChartFrame::plotWidth << "\" y2=\"" << fixed(y, 1) << "\" stroke=\"#dddddd\"/>\n";
        // The text is placed by its baseline, so 4 units down centres it roughly on the grid line.
        svg << "<text x=\"" << kLeft - 8 << "\" y=\"" << fixed(y + 4, 1) << "\" text-anchor=\"end\">" << tick
            << " %</text>\n";
    }
    // Repeated adding of a fractional step can drift slightly, and the half point of slack keeps
    // the top tick from being lost.
    for (double tick = 0; tick <= frame.scoreTop + 0.5; tick += frame.scoreStep) {
        const double y = frame.yOfScore(tick);
        svg << "<text x=\"" << kLeft + ChartFrame::plotWidth + 8 << "\" y=\"" << fixed(y + 4, 1)
            << "\" fill=\"#c0392b\">" << fixed(tick, 0) << "</text>\n";
    }
}

// A win-rate bar and the level's number under it, for each level.
void drawWinBars(std::ostream& svg, const ChartFrame& frame, const std::vector<PlaySummary>& levels) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double rate = levels[i].winRate();
        // The bar fills the middle 60 % of its slot, leaving a fifth of the slot free on either
        // side.
        const double barWidth = frame.slot * 0.6;
        const double y = frame.yOfRate(rate);
        // A rectangle is given by its top edge, so its height is what remains down to the bottom
        // of the plot. A rate of zero gives a bar of no height, although its level number is still
        // written.
        svg << "<rect class=\"win\" x=\"" << fixed(frame.xOf(i) - barWidth / 2, 1) << "\" y=\"" << fixed(y, 1)
            << "\" width=\"" << fixed(barWidth, 1) << "\" height=\""
            << fixed(ChartFrame::kTop + ChartFrame::plotHeight - y, 1) << "\" fill=\"#3b7dd8\"><title>level "
            << levels[i].level << ": " << fixed(100.0 * rate, 0) << " % won</title></rect>\n";
        svg << "<text class=\"level\" x=\"" << fixed(frame.xOf(i), 1) << "\" y=\""
            << ChartFrame::kTop + ChartFrame::plotHeight + 16 << "\" text-anchor=\"middle\">"
            << levels[i].level << "</text>\n";
    }
}

// The median scores: a line through a dot for each level.
void drawScoreLine(std::ostream& svg, const ChartFrame& frame, const std::vector<PlaySummary>& levels) {
    std::string points;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Points are written as x,y pairs with a space between them, and the empty test leaves out
        // the space before the first.
        points += (points.empty() ? "" : " ") + fixed(frame.xOf(i), 1) + "," +
                  fixed(frame.yOfScore(levels[i].medianScore), 1);
    }
    svg << "<polyline points=\"" << points << "\" fill=\"none\" stroke=\"#c0392b\" stroke-width=\"2\"/>\n";
    // The dots need a loop of their own, since the line must be complete first; this also puts
    // them on top of it.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        svg << "<circle class=\"score\" cx=\"" << fixed(frame.xOf(i), 1) << "\" cy=\""
            << fixed(frame.yOfScore(levels[i].medianScore), 1)
            << "\" r=\"3.5\" fill=\"#c0392b\"><title>level " << levels[i].level << ": median score "
            << fixed(levels[i].medianScore, 0) << "</title></circle>\n";
    }
}

// The frame round the plot, the axis titles and the legend.
void drawFrameAndLegend(std::ostream& svg) {
    constexpr double kLeft = ChartFrame::kLeft;
    constexpr double kTop = ChartFrame::kTop;
    constexpr double plotWidth = ChartFrame::plotWidth;
    constexpr double plotHeight = ChartFrame::plotHeight;
    svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth << "\" height=\""
        << plotHeight << "\" fill=\"none\" stroke=\"#333333\"/>\n";
    svg << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << ChartFrame::kHeight - 30
        << "\" text-anchor=\"middle\" font-size=\"14\">Level</text>\n";
    // The move comes before the rotation, so the title turns about its own anchor point and stays
    // beside the axis.
    svg << "<text transform=\"translate(20 " << kTop + plotHeight / 2
        << ") rotate(-90)\" text-anchor=\"middle\" font-size=\"14\" fill=\"#3b7dd8\">Win rate</text>\n";
    svg << "<text transform=\"translate(" << ChartFrame::kWidth - 16 << ' ' << kTop + plotHeight / 2
        << ") rotate(90)\" text-anchor=\"middle\" font-size=\"14\" fill=\"#c0392b\">Median score</text>\n";
    const double legendY = ChartFrame::kHeight - 12;
    svg << "<rect x=\"" << kLeft << "\" y=\"" << legendY - 10
        << "\" width=\"12\" height=\"12\" fill=\"#3b7dd8\"/>\n";
    svg << "<text x=\"" << kLeft + 18 << "\" y=\"" << legendY << "\">win rate (left axis)</text>\n";
    svg << "<line x1=\"" << kLeft + 170 << "\" y1=\"" << legendY - 4 << "\" x2=\"" << kLeft + 194
        << "\" y2=\"" << legendY - 4 << "\" stroke=\"#c0392b\" stroke-width=\"2\"/>\n";
    svg << "<text x=\"" << kLeft + 200 << "\" y=\"" << legendY << "\">median score (right axis)</text>\n";
}

}  // namespace

// The figures are moved into place, so a caller that gives up its list pays for no copy. The play
// count and the first seed are used only in the chart's title.
DifficultyReport::DifficultyReport(std::vector<PlaySummary> levelFigures, int plays,
                                   unsigned long long firstSeed)
    : levels(std::move(levelFigures)), runs(plays), seed(firstSeed) {}

std::string DifficultyReport::table() const {
    std::ostringstream out;
    out << "| level | type | mode | goal | limits | plays | win rate | median score | mean score | median "
           "used "
           "| reshuffles | cascades per move | stuck | broken |\n";
    out << "|---:|---|---|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (const auto& level : levels) {
        // The cells must keep the order and number of the fourteen headings above. Any mode other
        // than OBJECTIVE_MODE is shown as a target level.
        out << "| " << level.level << " | " << typeOf(level) << " | "
            << (level.mode == "OBJECTIVE_MODE" ? "objective" : "target") << " | " << level.goal << " | "
            << limitsOf(level) << " | " << level.plays << " | " << fixed(100.0 * level.winRate(), 0)
            << " % | " << fixed(level.medianScore, 0) << " | " << fixed(level.meanScore, 0) << " | "
            << used(level) << " | " << level.reshuffles << " | " << fixed(level.cascadesPerMove, 2) << " | "
            << level.stuck << " | " << level.broken << " |\n";
    }
    return out.str();
}

// Bars for the win rate on the left axis, a line with dots for the median score on the right axis, and the
// three level types shaded behind them.
std::string DifficultyReport::chart() const {
    const ChartFrame frame(levels);
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << ChartFrame::kWidth << "\" height=\""
        << ChartFrame::kHeight << "\" viewBox=\"0 0 " << ChartFrame::kWidth << ' ' << ChartFrame::kHeight
        << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    // The seeds are shown as an inclusive range: 50 plays from seed 100 read "100 to 149".
    // Counting at least one play keeps the end from falling below the start.
    svg << "<text x=\"" << ChartFrame::kWidth / 2
        << "\" y=\"28\" text-anchor=\"middle\" font-size=\"17\" font-weight=\"bold\">"
        << "Gearwork difficulty: the bot's win rate and median score per level (" << runs
        << " plays each, seeds " << seed << " to "
        << seed + static_cast<unsigned long long>(std::max(runs, 1)) - 1 << ")</text>\n";
    // The shading has to come first, because its filled bands would otherwise hide the grid and
    // the bars. The score line follows the bars so that it stays visible across them.
    drawLevelTypes(svg, frame, levels);
    drawAxes(svg, frame);
    drawWinBars(svg, frame, levels);
    drawScoreLine(svg, frame, levels);
    drawFrameAndLegend(svg);
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace app
