/*
 * Drives an Objective directly, with hand-set counters in place of a running game, and checks what
 * it reports as success, failure and finish. Destroyed gears reach it through onGearDestroyed and
 * lower the per-kind map it was given, while score, moves and time are read from the counters
 * passed with each query. Per-kind targets, when set, decide success and the score is then
 * ignored. Part of the evidence is the log, so a TestEngine has to be alive before the objective
 * is used.
 */
#include <gtest/gtest.h>

#include <memory>

#include "board/Gear.h"
#include "gameplay/Objective.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

// The four counters the objective reads from the game-play mode.
struct Counters {
    int score = 0;
    int pending = 0;
    int movesLeft = 0;
    int secondsLeft = 0;

    // The struct has no base class, so the objective reaches these getters by name alone, and
    // renaming one breaks the calls to isSuccess, isFailed and isFinished.
    int getCurrentScore() const { return score; }
    int getMoveScore() const { return pending; }
    int getCurrentMoves() const { return movesLeft; }
    int getCurrentTimer() const { return secondsLeft; }
};

// A gear of a given kind without a board or a view: all the objective looks at is the kind.
class KindGear : public Gear {
public:
    explicit KindGear(GearType type) : Gear(ConstructionKey{}, {}, 3, nullptr) { setGearType(type); }
};

class ObjectiveTest : public ::testing::Test {
protected:
    // Matches on the prefix only, so lines for all kinds and counts are included. Compare two
    // readings to show that a step logged nothing.
    int countLines() {
        int count = 0;
        for (const auto& line : test.log().lines()) {
            count += line.text.starts_with("remaining for geartype") ? 1 : 0;
        }
        return count;
    }

    // The same gear is reported each time: the objective counts notices and does not remember
    // which gears it has seen.
    void removeGears(Objective& objective, GearType type, int count) {
        KindGear gear(type);
        for (int i = 0; i < count; ++i) {
            objective.onGearDestroyed(gear);
        }
    }

    // Returns the very map handed to the objective, so a test can watch the counts change from
    // outside. Callers may drop the result, because the objective keeps its own share.
    std::shared_ptr<Objective::GearTargets> targets(Objective& objective, Objective::GearTargets counts) {
        auto map = std::make_shared<Objective::GearTargets>(std::move(counts));
        objective.setGearSpecificTarget(map);
        return map;
    }

    TestEngine test;
};

TEST_F(ObjectiveTest, NewObjectiveIsMetAtOnceAndNeverFinished) {
    Objective objective;
    EXPECT_EQ(objective.getTimeToComplete(), -1);
    EXPECT_EQ(objective.getMovesToComplete(), -1);
    EXPECT_EQ(objective.getScoreToReach(), 0);
    EXPECT_EQ(objective.getGearSpecificTarget(), nullptr);
    // Both limits are -1 here, which switches them off. Counters of -40 show that even values far
    // below zero do not finish the game, while a score of 0 already reaches the target of 0.
    Counters counters{0, 0, -40, -40};
    EXPECT_TRUE(objective.isSuccess(counters));
    EXPECT_FALSE(objective.isFailed(counters));
    EXPECT_FALSE(objective.isFinished(counters));
}

TEST_F(ObjectiveTest, PerKindCountsGoDownToZeroAndStayThere) {
    Objective objective;
    auto shared = targets(objective, {{GearType::SOLID_GEAR, 2}});
    Counters counters;
    removeGears(objective, GearType::SOLID_GEAR, 1);
    EXPECT_FALSE(objective.isSuccess(counters));
    // The log gives the count before it is lowered: the first removal out of 2 writes 2 and leaves
    // 1, so success is still false.
    EXPECT_TRUE(test.log().contains("remaining for geartype SOLID_GEAR : 2"));
    removeGears(objective, GearType::SOLID_GEAR, 1);
    EXPECT_EQ(objective.countOfGearType(GearType::SOLID_GEAR), 0);
    EXPECT_TRUE(objective.isSuccess(counters));

    // One removal more than asked for: it is logged with 0, and the count must stay at 0 and not
    // become -1.
    removeGears(objective, GearType::SOLID_GEAR, 1);
    EXPECT_TRUE(test.log().contains("remaining for geartype SOLID_GEAR : 0"));
    EXPECT_EQ(objective.countOfGearType(GearType::SOLID_GEAR), 0);
    // The map is shared with whoever built it, not copied.
    EXPECT_EQ(shared->at(GearType::SOLID_GEAR), 0);
}

TEST_F(ObjectiveTest, EveryKindMustBeDoneAndOthersAreIgnoredSilently) {
    Objective objective;
    targets(objective, {{GearType::SOLID_GEAR, 2}, {GearType::TIMER_GEAR, 1}});
    // With 1000 points against a target of 0 the score alone would be a success, so the failure
    // below can only come from the timer gear still owed.
    objective.setScoreToReach(0);
    Counters counters{1000, 0, 5, 5};
    removeGears(objective, GearType::SOLID_GEAR, 2);
    EXPECT_FALSE(objective.isSuccess(counters)) << "score plays no part in a per-kind objective";
    EXPECT_TRUE(objective.isFailed(counters));

    // Kinds missing from the map must leave no log line and must not touch the counts of the kinds
    // that are in it.
    const int linesBefore = countLines();
    removeGears(objective, GearType::FROZEN_GEAR, 3);
    removeGears(objective, GearType::NORMAL_GEAR, 3);
    EXPECT_EQ(countLines(), linesBefore);
    EXPECT_EQ(objective.countOfGearType(GearType::TIMER_GEAR), 1);

    removeGears(objective, GearType::TIMER_GEAR, 1);
    EXPECT_TRUE(test.log().contains("remaining for geartype TIMER_GEAR : 1"));
    EXPECT_TRUE(objective.isSuccess(counters));
}

TEST_F(ObjectiveTest, EmptyMapIsMetAndZeroOrNegativeTargetsAreNeverLowered) {
    Objective empty;
    targets(empty, {});
    Counters counters;
    EXPECT_TRUE(empty.isSuccess(counters));

    Objective objective;
    // Only counts above zero are lowered. The -2 is logged as it stands on both removals and is
    // still -2 afterwards.
    targets(objective, {{GearType::MEGA_GEAR, 0}, {GearType::FROZEN_GEAR, -2}});
    removeGears(objective, GearType::MEGA_GEAR, 2);
    removeGears(objective, GearType::FROZEN_GEAR, 2);
    EXPECT_EQ(objective.countOfGearType(GearType::MEGA_GEAR), 0);
    EXPECT_EQ(objective.countOfGearType(GearType::FROZEN_GEAR), -2);
    EXPECT_TRUE(test.log().contains("remaining for geartype FROZEN_GEAR : -2"));
}

TEST_F(ObjectiveTest, CountOfAKindNotAskedForIsZero) {
    // Without a map the objective must cope with the null pointer: the count reads 0 and a
    // destroyed gear is ignored without a log line.
    Objective noMap;
    EXPECT_EQ(noMap.countOfGearType(GearType::SOLID_GEAR), 0);
    removeGears(noMap, GearType::SOLID_GEAR, 1);
    EXPECT_EQ(countLines(), 0);

    Objective objective;
    targets(objective, {{GearType::COLOR_CHANGE_GEAR, 4}});
    EXPECT_EQ(objective.countOfGearType(GearType::NUMBER_CHANGE_GEAR), 0);
    EXPECT_EQ(objective.countOfGearType(GearType::COLOR_CHANGE_GEAR), 4);
}

struct ScoreCase {
    int target;
    int score;
    int pending;
    bool success;
};

class ScoreObjective : public ::testing::TestWithParam<ScoreCase> {};

// One move and one second are left in each case, yet isFailed is the exact opposite of isSuccess:
// it tells that the goal is unmet, not that the game is over.
TEST_P(ScoreObjective, CountsThePendingScoreOfTheMove) {
    TestEngine test;
    Objective objective;
    objective.setScoreToReach(GetParam().target);
    Counters counters{GetParam().score, GetParam().pending, 1, 1};
    EXPECT_EQ(objective.isSuccess(counters), GetParam().success);
    EXPECT_EQ(objective.isFailed(counters), !GetParam().success);
}

// Score and pending points are added before the comparison: 480 + 30 = 510 passes 500, 480 alone
// does not, and exactly 500 is enough. In the last case the sum is 2147485000, above the largest
// 32-bit int, so it has to be formed in a wider type.
INSTANTIATE_TEST_SUITE_P(Targets, ScoreObjective,
                         ::testing::Values(ScoreCase{500, 480, 30, true}, ScoreCase{500, 480, 0, false},
                                           ScoreCase{500, 500, 0, true}, ScoreCase{500, 0, 500, true},
                                           ScoreCase{500, 490, 0, false},
                                           ScoreCase{2147483000, 2147483000, 2000, true}));

struct LimitCase {
    int moves;
    int time;
    int movesLeft;
    int secondsLeft;
    const char* line;  // nullptr: not finished
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, MovesAreTestedBeforeTime) {
    TestEngine test;
    Objective objective;
    objective.setMoves(GetParam().moves);
    objective.setTimer(GetParam().time);
    Counters counters{0, 0, GetParam().movesLeft, GetParam().secondsLeft};
    const bool finished = objective.isFinished(counters);
    EXPECT_EQ(finished, GetParam().line != nullptr);
    // Counting both messages together shows that a finished game names one reason only and an
    // unfinished one names none.
    const int lines = test.log().count("moves exhausted") + test.log().count("time completed");
    if (GetParam().line != nullptr) {
        EXPECT_TRUE(test.log().contains(GetParam().line));
        EXPECT_EQ(lines, 1);
    } else {
        EXPECT_EQ(lines, 0);
    }
}

// A limit of -1 is off whatever its counter says, as in the second, third and last cases. A limit
// of 0 moves is still a limit and is exhausted at once, and one move and one second left is not
// yet the end.
INSTANTIATE_TEST_SUITE_P(Objective, Limits,
                         ::testing::Values(LimitCase{20, 60, 0, 30, "moves exhausted"},
                                           LimitCase{20, -1, -3, -3, "moves exhausted"},
                                           LimitCase{-1, 60, -5, 0, "time completed"},
                                           LimitCase{20, 60, 3, -1, "time completed"},
                                           LimitCase{0, -1, 0, 0, "moves exhausted"},
                                           LimitCase{20, 60, 1, 1, nullptr},
                                           LimitCase{-1, -1, -100, -100, nullptr}));

}  // namespace
