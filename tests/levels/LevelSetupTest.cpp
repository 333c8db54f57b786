/*
 * Gives LevelSetup level files written as JSON text and checks the LevelData it builds, its cache
 * of one level, and the number and mode it writes to LevelManager. Two readers are covered:
 * getLevelData() looks a level up by number, takes the mode from the file and sets the current
 * level, while loadLevel() looks it up by mode and number, takes the mode from its caller and
 * leaves the current level alone. A cached level answers every later getLevelData() call, so tests
 * call reload() before they read another. The last test holds the shipped levels to rules of play.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "boardmodel/GearType.h"
#include "engine/Resources.h"
#include "levels/LevelManager.h"
#include "levels/LevelSetup.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// A level-keyed file made of level objects given as JSON text.
std::string file(std::initializer_list<std::pair<int, std::string>> levels) {
    std::string text = "{";
    for (const auto& [number, level] : levels) {
        // Only the opening brace is there before the first entry, so a size above 1 means that a
        // comma is due. The pair {7, "{}"} gives {"7":{}}, and an empty list gives {}.
        text += (text.size() > 1 ? ",\"" : "\"") + std::to_string(number) + "\":" + level;
    }
    return text + "}";
}

// Sets neither a time nor a gear limit, so reading it also shows the defaults: -1 for the time and
// 100 for the gears.
const std::string kLevel7 =
    R"({"mode": "objective", "composition": {"1": 3, "2": 2}, "constraints": {"moves": 25},
        "objective": {"1": 6}})";
// Names no mode and no moves: the missing mode makes it a target level, and the missing moves read
// as -1.
const std::string kTargetLevel =
    R"({"composition": {"5": 1}, "constraints": {"time": 60, "maxGears": 80}, "objective": {"score": 900}})";

class LevelSetupTest : public ::testing::Test {
protected:
    LevelSetupTest() {
        setup().reload();
        // Known starting values, so that a test can tell when a failed read has left the current
        // level untouched.
        LevelManager::levelMode = LevelMode::TARGET_MODE;
        LevelManager::levelNumber = 1;
    }
    ~LevelSetupTest() override { setup().reload(); }

    static LevelSetup& setup() { return LevelSetup::getInstance(); }
    // Replaces the file's text but not a level already cached; the new text is seen after a
    // reload() or when nothing was cached.
    void useFile(const std::string& text) { test.engine().resources().setText("levelConfig", text); }
    int errorLines() {
        int count = 0;
        for (const auto& line : test.log().lines()) {
            count += line.level == engine::Log::Level::Error ? 1 : 0;
        }
        return count;
    }

    TestEngine test;
};

TEST_F(LevelSetupTest, ReadsCompositionLimitsAndPerKindTargets) {
    useFile(file({{7, kLevel7}}));
    auto level = setup().getLevelData(7);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::OBJECTIVE_MODE);
    EXPECT_EQ(LevelManager::levelNumber, 7);
    EXPECT_EQ(level->getMaxGearsToGenerate(), 100);
    ASSERT_TRUE(level->getLevelGears().has_value());
    const auto& gears = *level->getLevelGears();
    ASSERT_EQ(gears.size(), 2u);
    EXPECT_EQ(gears[0]->getGearType(), 1);
    EXPECT_EQ(gears[0]->getNumberToGenerate(), 3);
    EXPECT_EQ(gears[1]->getGearType(), 2);
    EXPECT_EQ(gears[1]->getNumberToGenerate(), 2);

    auto objective = level->getObjective();
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->getMovesToComplete(), 25);
    EXPECT_EQ(objective->getTimeToComplete(), -1);
    // An objective level has no score to reach, so its score stays 0 and its per-kind counts are
    // the target.
    EXPECT_EQ(objective->getScoreToReach(), 0);
    EXPECT_EQ(objective->countOfGearType(GearType::SOLID_GEAR), 6);
    // Both calls hand out the one objective of the cached level, not a copy.
    EXPECT_EQ(setup().getObjective(7), objective);
}

TEST_F(LevelSetupTest, ReadsATargetLevel) {
    useFile(file({{3, kTargetLevel}}));
    // Starts from the other mode, so TARGET_MODE afterwards must have been written by the read.
    LevelManager::levelMode = LevelMode::OBJECTIVE_MODE;
    auto level = setup().getLevelData(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::TARGET_MODE);
    EXPECT_EQ(level->getMaxGearsToGenerate(), 80);
    auto objective = level->getObjective();
    EXPECT_EQ(objective->getScoreToReach(), 900);
    EXPECT_EQ(objective->getTimeToComplete(), 60);
    EXPECT_EQ(objective->getMovesToComplete(), -1);
    // A target level has no per-kind target at all. An objective level with an empty "objective"
    // has one that is empty.
    EXPECT_EQ(objective->getGearSpecificTarget(), nullptr);
}

TEST_F(LevelSetupTest, OnlyTheExactWordObjectiveMakesAnObjectiveLevel) {
    // Each text is pasted in before "composition", which is why it ends in a comma; the empty text
    // stands for a file without the key. Case, a trailing space and a value that is not a string
    // all count.
    const std::pair<const char*, LevelMode> cases[] = {
        {"", LevelMode::TARGET_MODE},
        {R"("mode": "objective",)", LevelMode::OBJECTIVE_MODE},
        {R"("mode": "Objective",)", LevelMode::TARGET_MODE},
        {R"("mode": "objective ",)", LevelMode::TARGET_MODE},
        {R"("mode": "target",)", LevelMode::TARGET_MODE},
        {R"("mode": 1,)", LevelMode::TARGET_MODE},
    };
    for (const auto& [mode, expected] : cases) {
        // The cases share level 2, so without this the first case's level would answer for all the
        // others.
        setup().reload();
        // An objective level reads every key of "objective" as a gear kind; a score level ignores all but
        // "score".
        const bool perKind = expected == LevelMode::OBJECTIVE_MODE;
        // The score variant also holds the key "1", which must not turn into a gear target: the
        // score is 5 and the per-kind target stays null.
        useFile(file({{2, std::string("{") + mode + R"("composition": {}, "constraints": {}, "objective": )" +
                              (perKind ? R"({"1": 2}})" : R"({"score": 5, "1": 2}})")}}));
        auto level = setup().getLevelData(2);
        ASSERT_NE(level, nullptr) << mode;
        EXPECT_EQ(LevelManager::levelMode, expected) << mode;
        EXPECT_EQ(level->getObjective()->getGearSpecificTarget() != nullptr, perKind) << mode;
        EXPECT_EQ(level->getObjective()->getScoreToReach(), perKind ? 0 : 5) << mode;
    }
}

TEST_F(LevelSetupTest, EmptySectionsGiveTheDefaults) {
    useFile(file({{4, R"({"mode": "objective", "composition": {}, "constraints": {}, "objective": {}})"}}));
    auto level = setup().getLevelData(4);
    ASSERT_NE(level, nullptr);
    // An empty composition gives no list at all instead of an empty one, so users of the list have
    // to test for it first.
    EXPECT_FALSE(level->getLevelGears().has_value());
    EXPECT_EQ(level->getMaxGearsToGenerate(), 100);
    EXPECT_EQ(level->getObjective()->getMovesToComplete(), -1);
    EXPECT_EQ(level->getObjective()->getTimeToComplete(), -1);
    ASSERT_NE(level->getObjective()->getGearSpecificTarget(), nullptr);
    EXPECT_TRUE(level->getObjective()->getGearSpecificTarget()->empty());
}

TEST_F(LevelSetupTest, NumbersMayBeWrittenAsStrings) {
    // Levels 1 and 2 hold the same values, once as numbers and once as strings, and must read
    // alike.
    useFile(file({{1, R"({"composition": {"1": 4}, "constraints": {"moves": 12, "time": -1},
                         "objective": {"score": 300}})"},
                  {2, R"({"composition": {"1": "4"}, "constraints": {"moves": "12", "time": "-1"},
                         "objective": {"score": "300"}})"}}));
    auto first = setup().getLevelData(1);
    // Empties the cache so that level 2 is really read; the level read before stays in use below.
    setup().reload();
    auto second = setup().getLevelData(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getObjective()->getMovesToComplete(), second->getObjective()->getMovesToComplete());
    EXPECT_EQ(second->getObjective()->getMovesToComplete(), 12);
    EXPECT_EQ(second->getObjective()->getTimeToComplete(), -1);
    EXPECT_EQ(second->getObjective()->getScoreToReach(), 300);
    EXPECT_EQ((*second->getLevelGears())[0]->getNumberToGenerate(), 4);
}

TEST_F(LevelSetupTest, TheCacheHoldsOneLevelUntilReload) {
    useFile(file({{3, kTargetLevel}, {5, kLevel7}}));
    auto three = setup().getLevelData(3);
    ASSERT_NE(three, nullptr);
    // The cache does not look at the number: a request for 5 gets the very object read for level
    // 3, and levelNumber stays 3.
    EXPECT_EQ(setup().getLevelData(5), three);
    EXPECT_EQ(setup().getObjective(5), three->getObjective());
    EXPECT_EQ(LevelManager::levelNumber, 3);
    setup().reload();
    auto five = setup().getLevelData(5);
    ASSERT_NE(five, nullptr);
    EXPECT_NE(five, three);
    EXPECT_EQ(five->getObjective()->countOfGearType(GearType::SOLID_GEAR), 6);
    EXPECT_EQ(LevelManager::levelNumber, 5);
}

TEST_F(LevelSetupTest, AMissingLevelIsAbsentQuietlyAndNotCached) {
    useFile(file({{7, kLevel7}}));
    EXPECT_EQ(setup().getLevelData(8), nullptr);
    EXPECT_EQ(setup().getObjective(8), nullptr);
    // A level the file lacks is no error. The caller gets null, the log gets no error line, and
    // the current level keeps the values from the constructor.
    EXPECT_EQ(errorLines(), 0);
    EXPECT_EQ(LevelManager::levelNumber, 1);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::TARGET_MODE);
    // Nothing was cached, so the next request reads the file again.
    useFile(file({{8, kTargetLevel}}));
    auto level = setup().getLevelData(8);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getObjective()->getScoreToReach(), 900);
}

TEST_F(LevelSetupTest, ABrokenLevelDoesNotSpoilTheOthers) {
    // Level 5 has an array where "constraints" should be an object, which spoils that level alone.
    useFile(
        file({{4, kLevel7}, {5, R"({"composition": {}, "constraints": [], "objective": {"score": 1}})"}}));
    EXPECT_NE(setup().getLevelData(4), nullptr);
    // Without this the cached level 4 would answer the request for 5 and hide the failure.
    setup().reload();
    EXPECT_EQ(setup().getLevelData(5), nullptr);
    // The failed read leaves the number of the last level that was read.
    EXPECT_EQ(LevelManager::levelNumber, 4);
}

TEST_F(LevelSetupTest, TheModeSectionedReaderTakesTheModeFromTheCaller) {
    // The "mode" inside each level contradicts the section it stands in, so the results show that
    // only the caller's argument counts.
    useFile(
        R"({"objectiveMode": {"2": {"mode": "target", "composition": {"6": 2}, "constraints": {"moves": 9},
                                        "objective": {"6": 1}}},
                "targetMode": {"2": {"mode": "objective", "composition": {}, "constraints": {},
                                     "objective": {"score": 50}}}})");
    // A number that no read in this test would produce, so it shows whether the reader touches the
    // current level.
    LevelManager::levelNumber = 11;
    auto perKind = setup().loadLevel(2, LevelMode::OBJECTIVE_MODE, "levelConfig");
    ASSERT_NE(perKind, nullptr);
    EXPECT_EQ(perKind->getObjective()->countOfGearType(GearType::MEGA_GEAR), 1);
    EXPECT_EQ(perKind->getObjective()->getScoreToReach(), 0);
    EXPECT_EQ(perKind->getObjective()->getMovesToComplete(), 9);
    auto score = setup().loadLevel(2, LevelMode::TARGET_MODE, "levelConfig");
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getObjective()->getGearSpecificTarget(), nullptr);
    EXPECT_EQ(score->getObjective()->getScoreToReach(), 50);
    // Level 99 is in neither section, so the answer can only come from the cache, which holds the
    // later of the two levels.
    EXPECT_EQ(setup().getLevelData(99), score) << "the reader fills the cache";
    // The current-level state is the level-keyed reader's alone.
    EXPECT_EQ(LevelManager::levelNumber, 11);
    EXPECT_EQ(LevelManager::levelMode, LevelMode::TARGET_MODE);

    EXPECT_EQ(setup().loadLevel(3, LevelMode::TARGET_MODE, "levelConfig"), nullptr);
    EXPECT_EQ(test.log().count("File does not exist"), 1);
    // First the section was there but lacked the level, now the section itself is missing. Both
    // give null and one more line of the same text.
    useFile(R"({"targetMode": {}})");
    EXPECT_EQ(setup().loadLevel(2, LevelMode::OBJECTIVE_MODE, "levelConfig"), nullptr);
    EXPECT_EQ(test.log().count("File does not exist"), 2);
}

TEST_F(LevelSetupTest, CompositionRecordsAreKeptByIdentity) {
    LevelData level;
    EXPECT_FALSE(level.getLevelGears().has_value());
    auto solid = std::make_shared<GearData>(1, 3);
    // The same record twice counts once, a second record with equal values counts on its own, and
    // null is ignored, so four calls leave two entries.
    level.addGearData(solid);
    level.addGearData(solid);
    level.addGearData(std::make_shared<GearData>(1, 3));
    level.addGearData(nullptr);
    ASSERT_EQ(level.getLevelGears()->size(), 2u);
    EXPECT_EQ((*level.getLevelGears())[0], solid);
}

// The shipped levels: all thirty read, every special kind is met in several levels and asked for in one,
// and the first levels stay gentle.
TEST_F(LevelSetupTest, TheShippedLevelFileHoldsThirtyPlayableLevels) {
    std::map<int, int> levelsWithKind;
    std::set<int> kindsAskedFor;
    int objectiveLevels = 0;
    for (int number = 1; number <= 30; ++number) {
        // Needed on each round, or level 1 would answer for all thirty numbers.
        setup().reload();
        auto level = setup().getLevelData(number);
        ASSERT_NE(level, nullptr) << "level " << number;
        EXPECT_EQ(LevelManager::levelNumber, number);
        auto objective = level->getObjective();
        // A limit that is not set reads as -1, so this asks for at least one real limit, in moves
        // or in time.
        EXPECT_TRUE(objective->getMovesToComplete() > 0 || objective->getTimeToComplete() > 0)
            << "level " << number << " has no limit";
        int specials = 0;
        if (level->getLevelGears()) {
            for (const auto& gear : *level->getLevelGears()) {
                EXPECT_GE(gear->getGearType(), 1);
                ++levelsWithKind[gear->getGearType()];
                // Adds up the gears of all kinds in the composition; the sum must fit into the
                // number the level may generate, and into 3 for the first three levels.
                specials += gear->getNumberToGenerate();
            }
        }
        EXPECT_LE(specials, level->getMaxGearsToGenerate()) << "level " << number;
        // The mode was written by the read at the top of this round, so it belongs to this level.
        if (LevelManager::levelMode == LevelMode::OBJECTIVE_MODE) {
            ++objectiveLevels;
            ASSERT_NE(objective->getGearSpecificTarget(), nullptr);
            EXPECT_FALSE(objective->getGearSpecificTarget()->empty()) << "level " << number;
            for (const auto& [kind, count] : *objective->getGearSpecificTarget()) {
                EXPECT_GT(count, 0);
                kindsAskedFor.insert(static_cast<int>(kind));
            }
        } else {
            EXPECT_GT(objective->getScoreToReach(), 0) << "level " << number;
        }
        if (number <= 3) {
            EXPECT_LE(specials, 3) << "level " << number << " should be easy";
        }
    }
    // Frozen gears go only by a mega gear of their number: a level that asked for them was either over with
    // the first tap or out of reach of both of the bot's player models, so they stand in compositions alone.
    for (int kind = 1; kind <= 6; ++kind) {
        // Reading a kind that no level uses adds it with a count of 0, so it fails here instead of
        // being passed over.
        EXPECT_GE(levelsWithKind[kind], 3) << "kind " << kind;
        if (kind != static_cast<int>(GearType::FROZEN_GEAR)) {
            EXPECT_TRUE(kindsAskedFor.contains(kind)) << "kind " << kind;
        }
    }
    // With thirty levels, these two checks together keep the objective levels between 10 and 20.
    EXPECT_GE(objectiveLevels, 10);
    EXPECT_GE(30 - objectiveLevels, 10);
    EXPECT_EQ(errorLines(), 0);
}

}  // namespace
