// A level can end, or be left, by paths that never raise its completion event. The resolvers and their
// countdowns must then go with the game-play mode and never reach its board afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AssistedLevel.h"
#include "board/BoardController.h"
#include "board/Gear.h"
#include "board/GearView.h"
#include "boardmodel/LevelType.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "support/LevelFixture.h"
#include "support/TestEngine.h"

using testing_support::AssistedLevel;
using testing_support::boardWithoutMoves;
using testing_support::LevelFixture;
using testing_support::TestEngine;

namespace {

LevelFixture::Setup setupWithOneMove() {
    LevelFixture::Setup setup;
    setup.levelType = LevelType::COLOR_AND_NUMBER_MATCH;
    setup.picture = boardWithoutMoves({{4, 2, "9o"}, {4, 3, "9o"}, {0, 7, "9o"}});
    return setup;
}

bool anyGearPulsing(TestEngine& engine) {
    for (auto& view : engine.world().findComponents<GearView>(true)) {
        if (view->isPulsing()) {
            return true;
        }
    }
    return false;
}

class TeardownTest : public ::testing::Test {
protected:
    TestEngine engine;

    // Nothing the resolvers do after the level has gone may show: no hint, no search, no reshuffle.
    void expectSilenceFor(float seconds) {
        engine.log().clear();
        engine.stepSeconds(seconds);
        EXPECT_EQ(engine.log().count("showing hints "), 0);
        EXPECT_EQ(engine.log().count("no hints"), 0);
        EXPECT_FALSE(anyGearPulsing(engine));
    }
};

TEST_F(TeardownTest, ALevelWonOnAQuietBoardTakesItsResolversAlong) {
    LevelFixture::Setup setup = setupWithOneMove();
    setup.targets = Objective::GearTargets{};  // nothing to remove: the first quiet board wins
    AssistedLevel level(engine, setup);
    level.releaseHolder();
    ASSERT_TRUE(level.level().start());
    ASSERT_FALSE(level.level().modeAlive()) << "won at the first scan, without a completion event";
    EXPECT_FALSE(engine.log().contains("destroying hint resolver "));

    EXPECT_TRUE(level.resolversGone());
    EXPECT_TRUE(level.holderGone());
    expectSilenceFor(10);
}

TEST_F(TeardownTest, ALevelLeftWhileBothCountdownsRunTakesItsResolversAlong) {
    AssistedLevel level(engine, setupWithOneMove());
    level.releaseHolder();
    ASSERT_TRUE(level.level().start());
    engine.stepSeconds(0.3f);  // both countdowns running, no suggestion yet
    level.mode().object().destroy();
    engine.step();
    EXPECT_TRUE(level.resolversGone());
    EXPECT_TRUE(level.holderGone());
    expectSilenceFor(10);
}

TEST_F(TeardownTest, ALevelLeftWithAHintPendingNeverShowsIt) {
    AssistedLevel level(engine, setupWithOneMove());
    ASSERT_TRUE(level.level().start());
    engine.stepSeconds(1.5f);
    ASSERT_TRUE(level.hint()->isHintFound());
    level.mode().object().destroy();
    expectSilenceFor(10);
    EXPECT_TRUE(level.resolversGone());
}

// Should the game-play mode component go while its scene object stays, the countdowns still run out; they
// then find the mode gone and let go without acting.
TEST_F(TeardownTest, ACountdownThatOutlivesTheGamePlayModeLetsGoWithoutActing) {
    AssistedLevel level(engine, setupWithOneMove());
    ASSERT_TRUE(level.level().start());
    auto hint = level.hint();
    auto reshuffle = level.reshuffle();
    level.mode().destroy();
    expectSilenceFor(10);
    EXPECT_FALSE(hint->getCounterScheduler()) << "the countdown's object was destroyed";
    EXPECT_FALSE(reshuffle->getCounterScheduler());
    EXPECT_FALSE(reshuffle->needsReshuffling()) << "no board to reshuffle";
    hint.reset();
    reshuffle.reset();
    engine.step();
    EXPECT_TRUE(level.resolversGone());
}

TEST_F(TeardownTest, ALevelThatRunsOutOfMovesEndsAllThreeThroughItsCompletionEvent) {
    LevelFixture::Setup setup;
    setup.levelType = LevelType::NUMBER_MATCH;
    setup.moves = 1;
    setup.picture = testing_support::QuietBoard::rowWaitingForANine().picture();
    AssistedLevel level(engine, setup);
    level.releaseHolder();
    ASSERT_TRUE(level.level().start());
    level.level().tap(0, 2);
    level.level().tap(4, 5);
    level.level().settle();
    EXPECT_TRUE(engine.log().contains("destroying hint resolver "));
    EXPECT_TRUE(engine.log().contains("destroying resolver data holder resolver "));
    EXPECT_FALSE(level.level().modeAlive());
    engine.step();
    EXPECT_TRUE(level.resolversGone());
    EXPECT_TRUE(level.holderGone());
    expectSilenceFor(10);
}

// The suggested gear is taken off the board before the countdown ends: the hint reads the cells when it is
// offered, so it never reaches the removed gear or its destroyed view.
TEST_F(TeardownTest, AHintWhoseGearWasRemovedMeanwhileOnlyShowsWhatStandsThere) {
    AssistedLevel level(engine, setupWithOneMove());
    ASSERT_TRUE(level.level().start());
    engine.stepSeconds(1.5f);
    auto hint = level.hint();
    ASSERT_TRUE(hint->isHintFound());
    const engine::Vec2 cellA = hint->getGearACoordinates();
    auto& controller = level.level().controller();
    auto removed = controller.GetGear(static_cast<int>(cellA.x), static_cast<int>(cellA.y));
    level.mode().onRemovingGear.raise(removed);
    controller.clearGears({removed}, true);
    ASSERT_TRUE(engine.stepUntil([&] { return !removed->getGearView(); }, 120)) << "the view shrinks away";

    engine.stepSeconds(4);
    EXPECT_EQ(engine.log().count("showing hints "), 1);
    EXPECT_FALSE(removed->getGearView());
    EXPECT_TRUE(anyGearPulsing(engine)) << "the other suggested gear";
}

}  // namespace
