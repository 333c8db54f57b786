/*
 * Puts a broken text in the place of the levelConfig resource and asks for level 4 twice, to see
 * it refused with null results, one error line per attempt and no change to the current level. A
 * table pairs the broken texts with the lines they must give, and one parameterized test runs over
 * it. The fixture starts a TestEngine, sets the LevelManager statics to known values and reloads
 * LevelSetup before and after the test, since both outlive it. A separate test asks for level
 * files that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Resources.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

struct BrokenFile {
    const char* name;
    std::string text;
    std::string line;  // the one error line, after "levelConfig: "
};

// Level 4 with one section replaced.
std::string level4(const std::string& composition, const std::string& constraints,
                   const std::string& objective, const std::string& mode = "objective") {
    // The arguments are pasted in as raw JSON, so a section can be given the wrong type: "[]" as
    // composition yields {"4": {"mode": "objective", "composition": [], ...}}. Objective mode is
    // the default because an empty objective would be refused in target mode for its missing
    // score, hiding the fault under test.
    return R"({"4": {"mode": ")" + mode + R"(", "composition": )" + composition + R"(, "constraints": )" +
           constraints + R"(, "objective": )" + objective + "}}";
}

// The brackets are balanced, and the text of some 200,000 bytes stays below the size limit of
// 1048576, so depth is the one thing left to refuse.
std::string deeplyNested() {
    return R"({"4": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
}

// Sound JSON apart from its size: 2 * 1024 * 1024 = 2097152 letters plus the 19 characters around
// them make the 2097171 bytes named in the expected line.
std::string huge() {
    return R"({"4": {"mode": ")" + std::string(2 * 1024 * 1024, 'x') + R"("}})";
}

// The lines are compared whole, including the JSON parser's own wording and column: the 23
// characters of NotJson end too early, so the fault is at column 24. Number cases sit on both
// sides of the int range: 2147483647 still fits and is refused by the limit of 100000, while
// 2147483648 is out of range. Values too long to show are cut, as the 500 sevens are to 40 and
// three dots.
const BrokenFile kBrokenFiles[] = {
    {"NotJson", R"({"4": {"composition": {)",
     "not valid JSON: parse error at line 1, column 24: syntax error while parsing object key - unexpected "
     "end of "
     "input; expected string literal"},
    {"Empty", "",
     "not valid JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected "
     "end of input; expected '[', '{', or a literal"},
    {"NotAnObject", "[4]", "must hold one JSON object, not array"},
    {"LevelNotAnObject", R"({"4": 12})", "level 4: must be an object, not number"},
    {"MissingSection", R"({"4": {"composition": {}, "objective": {"score": 5}}})",
     "level 4, key \"constraints\": missing"},
    {"SectionOfTheWrongType", level4("[]", "{}", "{}"),
     "level 4, key \"composition\": must be an object, not array"},
    {"ScoreMissing", level4("{}", "{}", R"({"1": 3})", "target"),
     "level 4, key \"objective.score\": missing (a score level needs a score to reach)"},
    {"ValueOfTheWrongType", level4("{}", R"({"moves": true})", "{}"),
     "level 4, key \"constraints.moves\": must be a whole number, not boolean"},
    {"NullValue", level4("{}", R"({"time": null})", "{}"),
     "level 4, key \"constraints.time\": must be a whole number, not null"},
    {"NotDigits", level4("{}", R"({"moves": "12a"})", "{}"),
     "level 4, key \"constraints.moves\": \"12a\" is not a whole number"},
    {"Fraction", level4("{}", R"({"moves": 12.5})", "{}"),
     "level 4, key \"constraints.moves\": \"12.5\" is not a whole number"},
    {"NegativeLimit", level4("{}", R"({"moves": -5})", "{}"),
     "level 4, key \"constraints.moves\": must be -1 (no limit) to 100000, not -5"},
    // Beyond the longest limit the bonus of the moves or seconds left would not fit in a score.
    {"MovesBeyondTheLongestLimit", level4("{}", R"({"moves": 2147483647})", "{}"),
     "level 4, key \"constraints.moves\": must be -1 (no limit) to 100000, not 2147483647"},
    {"TimeBeyondTheLongestLimit", level4("{}", R"({"time": "100001"})", "{}"),
     "level 4, key \"constraints.time\": must be -1 (no limit) to 100000, not 100001"},
    {"NegativeBudget", level4("{}", R"({"maxGears": -1})", "{}"),
     "level 4, key \"constraints.maxGears\": must be 0 or more, not -1"},
    {"NegativeComposition", level4(R"({"1": -3})", "{}", "{}"),
     "level 4, key \"composition.1\": must be 0 or more, not -3"},
    {"NegativeTarget", level4("{}", "{}", R"({"2": "-1"})"),
     "level 4, key \"objective.2\": must be 0 or more, not -1"},
    {"UnknownKind", level4(R"({"9": 2})", "{}", "{}"),
     "level 4, key \"composition.9\": \"9\" is not a gear kind (0 to 6)"},
    {"KindNotANumber", level4("{}", "{}", R"({"solid": 2})"),
     "level 4, key \"objective.solid\": \"solid\" is not a gear kind (0 to 6)"},
    {"NegativeKind", level4(R"({"-1": 2})", "{}", "{}"),
     "level 4, key \"composition.-1\": \"-1\" is not a gear kind (0 to 6)"},
    {"OutOfRange", level4("{}", "{}", R"({"score": 99999999999})", "target"),
     "level 4, key \"objective.score\": 99999999999 is out of range"},
    {"OutOfRangeText", level4("{}", R"({"time": "2147483648"})", "{}"),
     "level 4, key \"constraints.time\": 2147483648 is out of range"},
    // Too long for 64 bits, where the JSON reader would make a floating-point number of it.
    {"OutOfRangeBeyondSixtyFourBits", level4("{}", "{}", R"({"score": 99999999999999999999})", "target"),
     "level 4, key \"objective.score\": 99999999999999999999 is out of range"},
    {"OutOfRangeBelowSixtyFourBits", level4("{}", R"({"moves": -99999999999999999999})", "{}"),
     "level 4, key \"constraints.moves\": -99999999999999999999 is out of range"},
    {"ExponentIsNotWhole", level4("{}", R"({"moves": 1e3})", "{}"),
     "level 4, key \"constraints.moves\": \"1000.0\" is not a whole number"},
    {"LongValueIsShortened", level4("{}", R"({"moves": ")" + std::string(500, '7') + "x\"}", "{}"),
     "level 4, key \"constraints.moves\": \"" + std::string(40, '7') + "...\" is not a whole number"},
    {"DeeplyNested", deeplyNested(), "nested deeper than 32 levels"},
    {"Huge", huge(), "too large: 2097171 bytes, at most 1048576 are read"},
};

class BrokenLevelFile : public ::testing::TestWithParam<BrokenFile> {
protected:
    // The engine is a member, so it is already running when this body reloads LevelSetup. Mode and
    // number are set to differ from level 4 in objective mode; a refused level that wrote either
    // of them would show up in the last two checks of the test.
    BrokenLevelFile() {
        LevelSetup::getInstance().reload();
        LevelManager::levelMode = LevelMode::TARGET_MODE;
        LevelManager::levelNumber = 1;
    }
    // This body runs before the engine member is destroyed, so the reload still has an engine, and
    // the broken text of this test is not carried into the next.
    ~BrokenLevelFile() override { LevelSetup::getInstance().reload(); }

    TestEngine test;
};

TEST_P(BrokenLevelFile, IsRefusedWithOneLineNamingLevelKeyAndFault) {
    // The text has to be in place before the first question to LevelSetup, which reads the file
    // when asked.
    test.engine().resources().setText("levelConfig", GetParam().text);
    EXPECT_EQ(LevelSetup::getInstance().getLevelData(4), nullptr);
    EXPECT_EQ(LevelSetup::getInstance().getObjective(4), nullptr);

    std::vector<std::string> errors;
    // Log lines of other levels are passed over, so they do not disturb the count below.
    for (const auto& line : test.log().lines()) {
        if (line.level == engine::Log::Level::Error) {
            errors.push_back(line.text);
        }
    }
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u) << "one line per attempt";
    EXPECT_EQ(errors[0], "levelConfig: " + GetParam().line);
    // The second question tries the file again and must fail in the same words: a refusal is not
    // kept as an empty level that later calls would find without an error.
    EXPECT_EQ(errors[1], errors[0]);
    // A refused level leaves the current-level state alone.
    EXPECT_EQ(LevelManager::levelMode, LevelMode::TARGET_MODE);
    EXPECT_EQ(LevelManager::levelNumber, 1);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenLevelFile, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(LevelFileMissing, IsReportedAndAbsent) {
    TestEngine test;
    LevelSetup::getInstance().reload();
    EXPECT_EQ(LevelSetup::getInstance().loadLevel(1, "noSuchLevels"), nullptr);
    EXPECT_TRUE(test.log().contains("noSuchLevels: the level file cannot be read"));
    // The overload that also takes a mode reports in the same way, here for a name that steps out
    // of its folder.
    EXPECT_EQ(LevelSetup::getInstance().loadLevel(1, LevelMode::TARGET_MODE, "../levelConfig"), nullptr);
    EXPECT_TRUE(test.log().contains("../levelConfig: the level file cannot be read"));
}

}  // namespace
