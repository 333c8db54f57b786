// The level designers' warnings of --check-levels: levels that cannot be won as written and limits or targets
// far from the neighbours'.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "levels/LevelDesignCheck.h"

namespace {

// Thirty plain target levels (20 moves, 1,000 points) with the given replacements.
std::string levels(const std::map<int, std::string>& replaced) {
    // All thirty levels are written, so a replacement is judged among full neighbours. A
    // replacement is the whole JSON body of its level, not a change to the plain one. The comma
    // goes before each level but the first: "1":{...},"2":{...}.
    std::string text = "{";
    for (int level = 1; level <= 30; ++level) {
        const auto found = replaced.find(level);
        const std::string body =
            found != replaced.end()
                ? found->second
                : R"({"composition": {}, "constraints": {"moves": 20}, "objective": {"score": 1000}})";
        text += (level > 1 ? ",\"" : "\"") + std::to_string(level) + "\":" + body;
    }
    return text + "}";
}

// Keeps the order in which the warnings come, so the tests below also fix that order and fail on a
// line too many.
std::vector<std::string> warningsOf(const std::string& text) {
    std::vector<std::string> lines;
    for (const auto& warning : LevelDesignCheck::warnings(text)) {
        lines.push_back(warning.toText());
    }
    return lines;
}

// The plain levels must be silent by themselves; this is what lets the other tests put each
// warning down to a replacement.
TEST(LevelDesignCheck, EvenLevelsGiveNoWarning) {
    EXPECT_EQ(warningsOf(levels({})), std::vector<std::string>{});
}

// Levels 4 to 6 ask for more than can exist: 4 of 3, 6 where the budget of 5 undercuts the 9
// composed, and a frozen gear with none to spread from. Levels 7 to 9 lie at or within what is
// possible and must stay silent: level 8 asks for exactly its 4, and level 9 for 3, which is 1
// solid gear plus 2 timer gears. All keep the 20 moves of their neighbours, so no limit warning
// mixes in.
TEST(LevelDesignCheck, AnObjectiveBeyondWhatTheLevelMakesCannotBeWon) {
    const auto lines = warningsOf(levels({
        {4,
         R"({"mode": "objective", "composition": {"1": 3}, "constraints": {"moves": 20}, "objective": {"1": 4}})"},
        {5, R"({"mode": "objective", "composition": {"2": 9}, "constraints": {"moves": 20, "maxGears": 5},
                "objective": {"2": 6}})"},
        {6,
         R"({"mode": "objective", "composition": {}, "constraints": {"moves": 20}, "objective": {"5": 1}})"},
        // Mega gears are made by runs as well, frozen gears spread: neither is bound by its count.
        {7, R"({"mode": "objective", "composition": {"6": 1, "5": 1}, "constraints": {"moves": 20},
                "objective": {"6": 5, "5": 4}})"},
        {8,
         R"({"mode": "objective", "composition": {"3": 4}, "constraints": {"moves": 20}, "objective": {"3": 4}})"},
        // Timer gears that run out turn solid.
        {9, R"({"mode": "objective", "composition": {"1": 1, "2": 2}, "constraints": {"moves": 20},
                "objective": {"1": 3}})"},
    }));
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "warning: level 4, key \"objective.1\": cannot be won: asks for 4 and the level makes at most 3",
            "warning: level 5, key \"objective.2\": cannot be won: asks for 6 and the level makes at most 5 "
            "(its maxGears budget)",
            "warning: level 6, key \"objective.5\": cannot be won: asks for frozen gears and the composition "
            "makes none to spread"}));
}

// The warned values are 45 / 20 = 2.25 and 400 / 1000 = 0.4 times the neighbours'; the accepted
// ones are 12 / 20 = 0.6 and 1900 / 1000 = 1.9 times. Level 17 is also a neighbour of level 15,
// whose warning still says 1000 where an average of 1000, 1000, 1000 and 1900 would be 1225: one
// odd level must not shift the figure.
TEST(LevelDesignCheck, LimitsAndTargetsFarFromTheNeighboursAreNamed) {
    const auto lines = warningsOf(levels({
        {12, R"({"composition": {}, "constraints": {"moves": 45}, "objective": {"score": 1000}})"},
        {15, R"({"composition": {}, "constraints": {"moves": 20}, "objective": {"score": 400}})"},
        // Within bounds: a little harder or easier is what a curve is made of.
        {17, R"({"composition": {}, "constraints": {"moves": 12}, "objective": {"score": 1900}})"},
    }));
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            "warning: level 12, key \"constraints.moves\": 45 moves is far from its neighbours' 20 (levels "
            "within two of it, same level type)",
            "warning: level 15, key \"objective.score\": 400 points is far from its neighbours' 1000 (levels "
            "within two of it, same level type)"}));
}

TEST(LevelDesignCheck, NeighboursAreOfTheSameLevelType) {
    // Levels 21 on are matched by colour and number, where scores come slower.
    const std::string easier =
        R"({"composition": {}, "constraints": {"moves": 20}, "objective": {"score": 300}})";
    // A score of 300 beside 1000 is further off than the 400 warned of above, so levels 20 and 21
    // stay silent just because the other type is left out of the comparison.
    EXPECT_EQ(warningsOf(levels({{21, easier},
                                 {22, easier},
                                 {23, easier},
                                 {24, easier},
                                 {25, easier},
                                 {26, easier},
                                 {27, easier},
                                 {28, easier},
                                 {29, easier},
                                 {30, easier}})),
              std::vector<std::string>{});
}

TEST(LevelDesignCheck, ABrokenFileOrLevelIsLeftToTheProblemCheck) {
    // Text that cannot be parsed gives an empty list, not a failure.
    EXPECT_EQ(warningsOf("{\"1\": "), std::vector<std::string>{});
    // Level 4 has a count that is no number and lacks its constraints, so it is not judged, and
    // the sound levels around it give no warning on its account.
    EXPECT_EQ(warningsOf(levels({{4, R"({"composition": {"1": "x"}, "objective": {"1": 9}})"}})),
              std::vector<std::string>{});
}

}  // namespace
