/*
 * Tests how the gear generator fills a board with ordinary gears and draws special ones from a
 * level's composition. A test hands its Composition to the controller as a source, then fills the
 * board or calls the current generator directly. The chance of an entry is its remaining count
 * divided by the budget still open, which is the budget less totalGearsGenerated. Drawing lowers
 * the counts in the test's own records, so the test can read afterwards what was spent.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/BoardController.h"
#include "board/GearData.h"
#include "board/GearGenerator.h"
#include "board/GearView.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "support/BoardPicture.h"
#include "support/TestEngine.h"

using testing_support::BoardScene;
using testing_support::TestEngine;

namespace {

// A level's composition as the level data holds it: records that the draw counts down in place.
struct Composition {
    // The source gives out pointers into this vector, so growing it would invalidate the ones
    // already handed over.
    std::vector<GearData> entries;
    int budget = 100;
    // When false, levelGears stays unset, which differs from a list that is present but empty.
    bool present = true;

    // The returned function holds a pointer to this object, so the Composition must stay alive and
    // in place for as long as the source may be called. It reads the fields at the time of the
    // call, so later changes to budget or entries are seen.
    GearCompositionSource source() {
        return [this]() -> std::optional<GearComposition> {
            GearComposition composition;
            composition.maxGearsToGenerate = budget;
            if (present) {
                std::vector<GearData*> records;
                for (auto& entry : entries) {
                    records.push_back(&entry);
                }
                composition.levelGears = std::move(records);
            }
            return composition;
        };
    }
};

// A kind that does not occur gets no entry, so comparing with a complete map also proves that no
// other kind was made. The gears are used without a null check, so the list must not contain empty
// cells.
std::map<GearType, int> kindsOf(const std::vector<std::shared_ptr<Gear>>& gears) {
    std::map<GearType, int> kinds;
    for (const auto& gear : gears) {
        ++kinds[gear->getGearType()];
    }
    return kinds;
}

TEST(GearGeneration, WithoutACompositionOnlyOrdinaryGearsAreMadeAndCounted) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::COLOR_MATCH);
    Composition composition;
    composition.present = false;
    scene.controller().setGearCompositionSource(composition.source());
    scene.fill();
    EXPECT_EQ(scene.controller().currentGearGenerator()->totalGearsGenerated, 64);
    EXPECT_EQ(kindsOf(scene.controller().getAllGears()),
              (std::map<GearType, int>{{GearType::NORMAL_GEAR, 64}}));
    // Placed at once, row by row from the bottom left: no slides and no landings.
    EXPECT_EQ(scene.gear(0, 0)->getGearView()->object().name(), "0,0");
    EXPECT_NEAR(scene.gear(7, 7)->getGearView()->object().position().x, 2.12f, 1e-4f);
    EXPECT_NEAR(scene.gear(7, 7)->getGearView()->object().position().y, 1.66f, 1e-4f);
    EXPECT_FALSE(scene.gear(3, 3)->getGearView()->isAnimating());
    // Sixty frames give a slide time to end and report a landing, so an empty list shows that
    // there was none.
    engine.step(60);
    EXPECT_TRUE(scene.mode().shifted.empty());
}

TEST(GearGeneration, TheLevelTypeChoosesTheOrdinaryKind) {
    // All three types give a single key; what differs is its content.
    for (auto [type, key] : {std::pair{LevelType::NUMBER_MATCH, 1u}, std::pair{LevelType::COLOR_MATCH, 1u},
                             std::pair{LevelType::COLOR_AND_NUMBER_MATCH, 1u}}) {
        TestEngine engine;
        BoardScene scene(engine, type, 2);
        scene.fill();
        auto gear = scene.gear(1, 1);
        const auto keys = gear->hashCode();
        ASSERT_TRUE(keys);
        ASSERT_EQ(keys->size(), key);
        // A gear with number 3 and sprite 5 has the key "3", "5" or "305", depending on the level
        // type.
        const std::string expected =
            type == LevelType::NUMBER_MATCH ? std::to_string(gear->getNumber())
            : type == LevelType::COLOR_MATCH
                ? std::to_string(gear->getSpriteIndex())
                : std::to_string(gear->getNumber() * 10) + std::to_string(gear->getSpriteIndex());
        EXPECT_EQ(keys->front(), expected);
    }
}

// Count and open budget shrink together, so the quotient stays 1: 100/100 for the first gear,
// 99/99 for the second, 36/36 after the board is full. Once the count is 0 the generator goes on
// with ordinary gears.
TEST(GearGeneration, ACountEqualToTheBudgetMakesEveryGearSpecialUntilItIsSpent) {
    TestEngine engine;
    BoardScene scene(engine);
    Composition composition;
    composition.entries = {GearData(1, 100)};
    scene.controller().setGearCompositionSource(composition.source());
    scene.fill();
    EXPECT_EQ(kindsOf(scene.controller().getAllGears()),
              (std::map<GearType, int>{{GearType::SOLID_GEAR, 64}}));
    EXPECT_EQ(engine.log().count(" generating solid gear"), 64);
    auto* generator = scene.controller().currentGearGenerator();
    // The board took 64 of the budget of 100, so these 36 gears use up the rest.
    const auto more = generator->generateGears(scene.controller(), 36);
    EXPECT_EQ(kindsOf(more), (std::map<GearType, int>{{GearType::SOLID_GEAR, 36}}));
    EXPECT_EQ(composition.entries[0].getNumberToGenerate(), 0);
    const auto after = generator->generateGears(scene.controller(), 20);
    EXPECT_EQ(kindsOf(after), (std::map<GearType, int>{{GearType::NORMAL_GEAR, 20}}));
    // Gears made past the budget are counted as well: 64 + 36 + 20.
    EXPECT_EQ(generator->totalGearsGenerated, 120);
}

// The quotients grow as the budget runs out, so the counts are met exactly and not just on
// average. If all 5 special gears were still due after 95 gears, they would add up to 5/5 and each
// remaining gear would be special.
TEST(GearGeneration, SmallCountsAllTurnUpWithinTheBudgetAndStayAtZero) {
    // Several seeds are tried because the places of the special gears are random while their
    // totals must not be.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        TestEngine engine(seed);
        BoardScene scene(engine);
        Composition composition;
        composition.entries = {GearData(1, 3), GearData(2, 2)};
        scene.controller().setGearCompositionSource(composition.source());
        scene.fill();
        auto* generator = scene.controller().currentGearGenerator();
        auto gears = scene.controller().getAllGears();
        const auto rest = generator->generateGears(scene.controller(), 36);
        gears.insert(gears.end(), rest.begin(), rest.end());
        EXPECT_EQ(kindsOf(gears),
                  (std::map<GearType, int>{
                      {GearType::NORMAL_GEAR, 95}, {GearType::SOLID_GEAR, 3}, {GearType::TIMER_GEAR, 2}}))
            << "seed " << seed;
        // These gears lie past the budget, where the spent counts must not drop below 0.
        generator->generateGears(scene.controller(), 50);
        EXPECT_EQ(composition.entries[0].getNumberToGenerate(), 0);
        EXPECT_EQ(composition.entries[1].getNumberToGenerate(), 0);
    }
}

// The count of 100 in a budget of 100 makes the draw choose the entry for each of the 4 cells.
// Kind 9 yields no gear, so an ordinary one takes the place, but the entry still falls from 100 to
// 96.
TEST(GearGeneration, AnEntryOfAnUnknownKindIsSpentOnAnOrdinaryGear) {
    TestEngine engine;
    BoardScene scene(engine, LevelType::NUMBER_MATCH, 2);
    Composition composition;
    composition.entries = {GearData(9, 100), GearData(0, 0)};
    scene.controller().setGearCompositionSource(composition.source());
    scene.fill();
    EXPECT_EQ(composition.entries[0].getNumberToGenerate(), 96);
    EXPECT_EQ(kindsOf(scene.controller().getAllGears()),
              (std::map<GearType, int>{{GearType::NORMAL_GEAR, 4}}));
}

struct DrawCase {
    const char* name;
    std::vector<int> counts;  // kinds 1, 2, ... in this order
    int budget;
    int generatedSoFar;
    // An empty value means that the draw returns null.
    std::optional<GearType> drawn;
};

class SpecialGearDraw : public testing::TestWithParam<DrawCase> {};

// Sets up the counts and the number of gears made so far, then asks for one special gear. The
// outcome must be the same for twenty seeds.
TEST_P(SpecialGearDraw, FollowsThirtyTwoBitFloatArithmetic) {
    const auto& param = GetParam();
    // Whatever r comes out of the random source, these cases have one outcome.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        TestEngine engine(seed);
        BoardScene scene(engine);
        Composition composition;
        composition.budget = param.budget;
        for (std::size_t i = 0; i < param.counts.size(); ++i) {
            // The position decides the kind: counts of {0, 200} become kind 1 with none left and
            // kind 2 with 200.
            composition.entries.emplace_back(static_cast<int>(i) + 1, param.counts[i]);
        }
        scene.controller().setGearCompositionSource(composition.source());
        // Called for its effect and not its result, before the current generator is asked for.
        scene.controller().getGearGenerator();
        auto* generator = scene.controller().currentGearGenerator();
        // Setting the total directly puts the draw at any point of the budget without making
        // gears: 101 of 100 leaves -1, so a count of 5 gives the quotient -5.
        generator->totalGearsGenerated = param.generatedSoFar;
        auto gear = generator->generateSpecialGear(scene.controller());
        if (param.drawn) {
            ASSERT_NE(gear, nullptr) << "seed " << seed;
            EXPECT_EQ(gear->getGearType(), *param.drawn);
        } else {
            EXPECT_EQ(gear, nullptr) << "seed " << seed;
        }
        // The draw itself does not raise the total, so a caller that keeps the gear has to count
        // it.
        EXPECT_EQ(generator->totalGearsGenerated, param.generatedSoFar);
    }
}

// The division must be done in floating point, because an integer division by zero would be
// undefined. 0/0 gives NaN, which stays NaN in a sum and makes every ordered comparison false, so
// a 3/0 that follows cannot win.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SpecialGearDraw,
    testing::Values(
        // Past the budget the quotients of positive counts are negative.
        DrawCase{"PastTheBudget", {5, 5}, 100, 101, std::nullopt},
        // At the budget a positive count divides by zero: infinity, chosen.
        DrawCase{"AtTheBudgetPositiveCount", {1, 0}, 64, 64, GearType::SOLID_GEAR},
        // At the budget a first count of 0 gives 0/0; nothing after it can be chosen.
        DrawCase{"AtTheBudgetZeroFirst", {0, 3}, 64, 64, std::nullopt},
        // A count of 0 is never chosen while the budget is open.
        DrawCase{"ZeroCountOpenBudget", {0}, 100, 10, std::nullopt},
        // A count above the open budget gives a quotient above 1: certain, whatever r is.
        DrawCase{"CountAboveTheOpenBudget", {0, 200}, 100, 0, GearType::TIMER_GEAR},
        // A negative count lowers the sum.
        DrawCase{"NegativeCount", {-5}, 100, 0, std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A second random source with the same seed repeats the draws, so the test fixes their order as
// well as their results. An extra draw anywhere before or between them would shift the values that
// follow.
TEST(SpecialGearDraw, DrawsTheFractionFirstThenTheGearsNumberAndColour) {
    TestEngine engine(99);
    engine::Random replay(99);
    BoardScene scene(engine);
    Composition composition;
    composition.entries = {GearData(5, 50)};
    scene.controller().setGearCompositionSource(composition.source());
    scene.controller().getGearGenerator();
    // With -1 as the number and no sprite given, the generator draws both itself.
    auto gear = scene.controller().currentGearGenerator()->generateGear(scene.controller(), -1, nullptr);
    // These three calls must stay in the generator's order: first the fraction, then the number,
    // then the sprite.
    const float r = replay.value();
    const int number = replay.range(0, 10);
    const int sprite = replay.range(1, 10);
    // The entry has 50 of an open budget of 100, so a fraction below 0.5 picks the frozen gear.
    // The number and sprite are drawn in either case.
    EXPECT_EQ(gear->getGearType(), r < 0.5f ? GearType::FROZEN_GEAR : GearType::NORMAL_GEAR);
    EXPECT_EQ(gear->getNumber(), number);
    EXPECT_EQ(gear->getSpriteIndex(), sprite);
    // The count falls only when the entry was chosen.
    EXPECT_EQ(composition.entries[0].getNumberToGenerate(), r < 0.5f ? 49 : 50);
}

// Pairs the kind number stored in a GearData with the gear type it makes and the text it logs.
struct KindCase {
    int kind;
    GearType made;
    const char* line;
};

class SpecialGearKinds : public testing::TestWithParam<KindCase> {};

// This overload takes the record itself, so no chance is involved and one call makes one gear. The
// count of 4 must drop to 3 in the caller's record, and the gear must already have its view.
TEST_P(SpecialGearKinds, LogTheirMakingAndTakeOneFromTheCount) {
    TestEngine engine;
    BoardScene scene(engine);
    scene.controller().getGearGenerator();
    GearData data(GetParam().kind, 4);
    auto gear = scene.controller().currentGearGenerator()->generateSpecialGear(data, scene.controller());
    ASSERT_NE(gear, nullptr);
    EXPECT_EQ(gear->getGearType(), GetParam().made);
    EXPECT_TRUE(engine.log().contains(GetParam().line));
    EXPECT_EQ(data.getNumberToGenerate(), 3);
    EXPECT_TRUE(gear->getGearView());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialGearKinds,
    testing::Values(KindCase{1, GearType::SOLID_GEAR, " generating solid gear"},
                    KindCase{2, GearType::TIMER_GEAR, " generating timer gear"},
                    KindCase{3, GearType::NUMBER_CHANGE_GEAR, " generating number change gear"},
                    KindCase{4, GearType::COLOR_CHANGE_GEAR, " generating color change gear"},
                    KindCase{5, GearType::FROZEN_GEAR, " generating frozen gear"},
                    KindCase{6, GearType::MEGA_GEAR, " generating mega gear"}));

// The count drops from 1 to 0 even though null is returned. A caller cannot take a null result as
// a sign that the record is unchanged.
TEST(SpecialGearKinds, OtherKindsMakeNothingButStillCount) {
    TestEngine engine;
    BoardScene scene(engine);
    scene.controller().getGearGenerator();
    for (int kind : {0, 7, -1}) {
        GearData data(kind, 1);
        EXPECT_EQ(scene.controller().currentGearGenerator()->generateSpecialGear(data, scene.controller()),
                  nullptr);
        EXPECT_EQ(data.getNumberToGenerate(), 0);
    }
}

}  // namespace
