// The bot playing real levels in a headless engine: to the level's end through taps and drags, foreseeing
// every removal of its own moves, and stopping with a clear reason on a broken or unsettled board.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/LevelStart.h"
#include "assist/ResolverDataHolder.h"
#include "bot/AutoPlayer.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "gameplay/ObjectiveGamePlayMode.h"
#include "levels/LevelManager.h"
#include "support/CurrentLevel.h"
#include "support/TestEngine.h"

using testing_support::resetCurrentLevel;
using testing_support::TestEngine;

namespace {

// Each test builds its own TestEngine and picks the seed itself, so the fixture holds no engine,
// only the way to start a bot and the cleanup afterwards.
class BotTest : public ::testing::Test {
protected:
    // Runs after the test body, when the test's local engine is already destroyed. The call takes
    // no engine: what it resets would otherwise carry over into the next test.
    void TearDown() override { resetCurrentLevel(); }

    // The level has to start first, because the mode handed to the bot is looked up in the world.
    // The returned bot lives in that world, so the reference is good only as long as the caller's
    // engine. The checks are EXPECT because gtest's ASSERT macros work only in functions that
    // return void.
    AutoPlayer& startBot(TestEngine& engine, int level, Control control, AutoPlayer::Settings settings = {}) {
        EXPECT_TRUE(app::startLevel(engine.engine(), level, control));
        auto mode = engine.world().findComponent<ObjectiveGamePlayMode>();
        EXPECT_TRUE(mode);
        return engine.world().createObject("AutoPlayer")->addComponent<AutoPlayer>(settings, mode);
    }
};

struct PlayCase {
    int level;
    Control control;
};

class BotPlaysTest : public BotTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(BotPlaysTest, PlaysTheLevelToItsEndForeseeingEveryRemoval) {
    TestEngine engine(7);
    auto& bot = startBot(engine, GetParam().level, GetParam().control);
    ASSERT_TRUE(engine.stepUntil([&] { return bot.finished(); }, 40000));

    // A failure prints why the bot got stuck and, if there was a violation, its first line; the
    // violation is tested before it is read because it may be absent.
    EXPECT_EQ(bot.getState(), AutoPlayer::State::LEVEL_ENDED)
        << bot.getStuckReason() << (bot.getViolation() ? bot.getViolation()->what.front() : "");
    // The bot's state is its own opinion. The level's summary is asked as well, so that a bot
    // which stops while the level still runs fails here.
    const auto summary = nlohmann::json::parse(app::levelSummary(engine.engine()));
    EXPECT_NE(summary["result"], "playing");
    const auto& tally = bot.getTally();
    EXPECT_GT(tally.swaps + tally.megaGearTaps, 0);
    // A move needs a quiet board first, so 12 moves on 11 quiet boards would fail. A quiet board
    // without a move is allowed.
    EXPECT_GE(tally.quietBoards, tally.swaps + tally.megaGearTaps);
    EXPECT_EQ(tally.mispredictions, 0) << "every move removed what the bot foresaw";
}

INSTANTIATE_TEST_SUITE_P(Levels, BotPlaysTest,
                         ::testing::Values(PlayCase{2, Control::TOUCH}, PlayCase{2, Control::DRAG},
                                           PlayCase{7, Control::TOUCH}, PlayCase{16, Control::DRAG},
                                           PlayCase{18, Control::TOUCH}, PlayCase{26, Control::DRAG}),
                         [](const auto& testInfo) {
                             // Builds names such as Level2Touch. The control is part of the name
                             // because level 2 is played twice and gtest needs unique names.
                             return "Level" + std::to_string(testInfo.param.level) +
                                    (testInfo.param.control == Control::DRAG ? "Drag" : "Touch");
                         });

TEST_F(BotTest, ABrokenIndexStopsThePlayWithTheFrameAndWhatBroke) {
    TestEngine engine(3);
    auto& bot = startBot(engine, 11, Control::TOUCH);
    // Waiting for finished() too lets an early end fail at the next line instead of using up all
    // the steps.
    ASSERT_TRUE(engine.stepUntil([&] { return bot.getTally().swaps >= 1 || bot.finished(); }, 6000));
    ASSERT_FALSE(bot.finished());
    // The [] alone does the damage: on a standard map it inserts an empty entry for a missing key.
    bot.index().getMap()["70"];  // a key without gears
    // Read after the damage and before the next step, so the violation must carry a strictly later
    // frame.
    const long corrupted = engine.engine().time().frameCount();
    ASSERT_TRUE(engine.stepUntil([&] { return bot.finished(); }, 6000));

    ASSERT_EQ(bot.getState(), AutoPlayer::State::BROKEN);
    ASSERT_TRUE(bot.getViolation());
    EXPECT_GT(bot.getViolation()->frame, corrupted);
    // Exactly one entry: the damage is told once and nothing else is blamed. ASSERT, because
    // front() on an empty list is undefined.
    ASSERT_EQ(bot.getViolation()->what.size(), 1u);
    EXPECT_EQ(bot.getViolation()->what.front(), "key \"70\" is indexed without gears");
    const int swaps = bot.getTally().swaps;
    engine.step(120);
    EXPECT_EQ(bot.getTally().swaps, swaps) << "the bot plays no more";
}

TEST_F(BotTest, ABoardThatDoesNotSettleEndsAsStuck) {
    TestEngine engine(3);
    AutoPlayer::Settings impatient;
    impatient.stallSeconds = 1.0f;  // the board-type notice of a target level holds the board for 2 s
    auto& bot = startBot(engine, 1, Control::TOUCH, impatient);
    ASSERT_TRUE(engine.stepUntil([&] { return bot.finished(); }, 600));
    EXPECT_EQ(bot.getState(), AutoPlayer::State::STUCK);
    EXPECT_EQ(bot.getStuckReason(), "the board has not settled");
    // No swap at all shows that the bot gave up while waiting for the board, before its first
    // move.
    EXPECT_EQ(bot.getTally().swaps, 0);
}

AutoPlayer::Settings casualPlayer() {
    AutoPlayer::Settings settings;
    settings.player = AutoPlayer::PlayerModel::CASUAL;
    return settings;
}

TEST_F(BotTest, TheCasualPlayerThinksBeforeEachMoveAndPlaysToTheEnd) {
    TestEngine engine(7);
    auto& bot = startBot(engine, 2, Control::TOUCH, casualPlayer());
    ASSERT_TRUE(engine.stepUntil([&] { return bot.finished(); }, 40000));
    EXPECT_EQ(bot.getState(), AutoPlayer::State::LEVEL_ENDED) << bot.getStuckReason();
    const auto& tally = bot.getTally();
    const int moves = tally.swaps + tally.megaGearTaps;
    // With no moves the time check below would compare against 0 and pass whatever the bot did.
    ASSERT_GT(moves, 0);
    // At least its shortest look at the board before every move.
    EXPECT_GE(engine.engine().time().time(), moves * CasualPlayer::Rules{}.thinkSecondsMin);
}

// A player who knows that any two gears swap finds both kinds of swap itself, not only through the hint.
TEST_F(BotTest, TheCasualPlayerFindsNeighbourAndFarSwapsItself) {
    int neighbours = 0;
    int far = 0;
    int hints = 0;
    for (const int level : {11, 21}) {
        TestEngine engine(4);
        auto& bot = startBot(engine, level, Control::TOUCH, casualPlayer());
        ASSERT_TRUE(engine.stepUntil([&] { return bot.finished(); }, 40000)) << "level " << level;
        const auto& tally = bot.getTally();
        // A hint's swap that was also counted as a near or far swap could push this sum over the
        // number of moves.
        EXPECT_LE(tally.neighbourSwaps + tally.farSwaps + tally.hintsPlayed,
                  tally.swaps + tally.megaGearTaps);
        neighbours += tally.neighbourSwaps;
        far += tally.farSwaps;
        hints += tally.hintsPlayed;
    }
    EXPECT_GT(neighbours, 0);
    EXPECT_GT(far, neighbours) << "most big groups are made by gears far apart";
    EXPECT_GT(hints, 0);
}

TEST_F(BotTest, ACasualPlayerThatSeesNothingPlaysTheHint) {
    TestEngine engine(5);
    auto settings = casualPlayer();
    // With these three chances at zero the player's own glance finds nothing, so its moves have to
    // come from the hint.
    settings.casual.noticeThree = 0;
    settings.casual.noticePerGear = 0;
    settings.casual.noticeMegaGear = 0;
    settings.casual.hintPatience = 1000;
    auto& bot = startBot(engine, 11, Control::DRAG, settings);
    ASSERT_TRUE(engine.stepUntil([&] { return bot.getTally().swaps >= 3 || bot.finished(); }, 20000));
    EXPECT_EQ(bot.getTally().hintsPlayed, bot.getTally().swaps);
    EXPECT_GE(bot.getTally().swaps, 3);
}

TEST_F(BotTest, ALevelThatIsGoneEndsThePlay) {
    TestEngine engine(3);
    auto& bot = startBot(engine, 4, Control::TOUCH);
    // The mode disappears with the level neither won nor lost. The bot has to take that as an end,
    // not as being stuck.
    engine.world().find("IGamePlayMode")->destroy();
    engine.step(2);
    EXPECT_EQ(bot.getState(), AutoPlayer::State::LEVEL_ENDED);
}

}  // namespace
