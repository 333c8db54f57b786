// The two result screens: what the completed screen stores, what the failed screen offers as the lives go,
// and where their buttons lead.
#include <gtest/gtest.h>

#include <string>

#include "achievements/AchievementManager.h"
#include "ads/AdsManager.h"
#include "app/AchievementCatalogue.h"
#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "support/LevelFixture.h"
#include "ui/CompletedCelebration.h"
#include "ui/GameCompletedUIHandler.h"
#include "ui/GameOverUIHandler.h"
#include "ui/ScreenTestSupport.h"

using screen_test::ScreenTest;
using testing_support::LevelFixture;

namespace {

// Opens each result screen from its template as a level would, then checks its labels, what it
// writes to the preference store and where its buttons lead. Two fixtures hold the opening steps,
// one per screen, on top of the progress store, life counter and home-scene marker that ScreenTest
// sets up; tables of cases run through the same helpers. Services go in before the screen is
// shown, and frames are stepped by hand, so a test can tell what happens at once from what waits
// for a frame. The last group plays whole levels on a LevelFixture and looks up the screen the
// level itself made.
class CompletedScreen : public ScreenTest {
protected:
    // The screen as the game-play mode opens it at the end of a level.
    GameCompletedUIHandler& complete(int score, int level, LevelMode mode = LevelMode::TARGET_MODE) {
        auto screen = test.engine().resources().instantiate("GameCompletedUI");
        auto& handler = *screen->getComponent<GameCompletedUIHandler>();
        // Services go in before show, and no frame is stepped here, so labels and stored values
        // checked straight after the call are the work of show itself. A test that needs the first
        // frame has to step on its own.
        handler.setServices(services());
        handler.show(score, level, mode);
        return handler;
    }
    int storedHighScore(int level, LevelMode mode) {
        // Reads through the key the game itself builds. The default of -1 tells a level with no
        // record from one with a stored 0.
        return prefs().getInt(PlayerPrefsManager::highScoreKey(mode, level), -1);
    }
};

TEST_F(CompletedScreen, ShowsTheLevelTheScoreAndTheHighScore) {
    auto& handler = complete(670, 7);
    EXPECT_EQ(handler.levelText->text, "Level 7");
    EXPECT_EQ(handler.levelScoreText->text, "Score - 670");
    EXPECT_EQ(handler.highScoreText->text, "High Score - 670");
    EXPECT_EQ(storedHighScore(7, LevelMode::TARGET_MODE), 670);
    // The key is also spelled out, so a change to highScoreKey that cut players off from their
    // saved scores fails here, though the check above would still pass.
    EXPECT_EQ(prefs().getInt("targetMode_7", -1), 670);
}

// The screen's welcome: stars one after another, then the score counted up from the level's own to the total,
// with the bonus on its own line; the score's own label holds the total throughout.
TEST_F(CompletedScreen, BringsInItsStarsOneByOneAndCountsTheScoreUpToTheTotal) {
    auto& handler = complete(1460, 7);
    // The level's own 1160 and the bonus of 300 add up to the 1460 given to show. Moves come
    // before seconds in the arguments, and -1 stands for the limit that is not in use.
    handler.showBonus(1160, 10, -1, 300);
    auto& celebration = *handler.object().getComponent<CompletedCelebration>();
    ASSERT_EQ(celebration.stars.size(), 3u);
    // A star's horizontal scale tells how far it has come in: 0 before its turn, 1 once it is
    // there.
    auto scaleOf = [&](std::size_t star) { return celebration.stars[star]->localScale().x; };
    auto visible = [](const engine::Ref<engine::SceneObject>& object) { return object->activeInHierarchy(); };
    auto counted = [&] { return celebration.countedScore->text; };
    // One frame brings the celebration to its starting state. The real score label already reads
    // 1460 but is hidden, while a second label starts the count at 1160.
    test.step();
    EXPECT_EQ(scaleOf(0), 0.0f);
    EXPECT_EQ(scaleOf(2), 0.0f);
    EXPECT_EQ(handler.levelScoreText->text, "Score - 1460");
    EXPECT_FALSE(visible(handler.levelScoreText->objectRef()));
    EXPECT_EQ(counted(), "Score - 1160");
    EXPECT_FALSE(visible(celebration.bonusLine));

    // The first star is in before the last begins.
    test.stepSeconds(CompletedCelebration::kFirstStarAt + CompletedCelebration::kStarSeconds + 0.05f);
    // Only 0.05 s have passed since the first star's time was up, hence a tolerance here and the
    // stricter comparison once everything has finished.
    EXPECT_NEAR(scaleOf(0), 1.0f, 0.05f);
    EXPECT_EQ(scaleOf(2), 0.0f);

    // Half way through the count, between the two scores.
    test.stepSeconds(celebration.countStartsAt() + CompletedCelebration::kCountSeconds * 0.5f -
                     (CompletedCelebration::kFirstStarAt + CompletedCelebration::kStarSeconds + 0.05f));
    // The wait above takes off the time already stepped, which brings the total to half of
    // kCountSeconds past the start of the count.
    EXPECT_TRUE(visible(celebration.bonusLine));
    EXPECT_EQ(handler.bonusText->text, "10 moves left: +300");
    // Cutting off "Score - " leaves the bare digits for stoi. The bounds are strict but loose: the
    // count must have left 1160 and not yet reached 1460, whatever curve it follows in between.
    const int midway = std::stoi(counted().substr(std::string("Score - ").size()));
    EXPECT_GT(midway, 1160);
    EXPECT_LT(midway, 1460);

    // About half the count was still to go, so stepping its whole length again runs safely past
    // the end.
    test.stepSeconds(CompletedCelebration::kCountSeconds);
    EXPECT_TRUE(celebration.finished());
    for (std::size_t star = 0; star < 3; ++star) {
        EXPECT_FLOAT_EQ(scaleOf(star), 1.0f);
    }
    // At the end the two labels swap: the real total appears and the counting label goes away, so
    // the score is not shown twice.
    EXPECT_TRUE(visible(handler.levelScoreText->objectRef()));
    EXPECT_FALSE(visible(celebration.countedScore->objectRef()));
}

// The wording follows whichever limit is in use: moves 10 and seconds -1 gave "moves left" in the
// test above, and moves -1 with seconds 10 gives "seconds left" here. A bonus of 0 leaves the line
// empty.
TEST_F(CompletedScreen, TheBonusLineSaysSecondsOnATimedLevelAndNothingWithoutABonus) {
    auto& timed = complete(900, 5);
    timed.showBonus(800, -1, 10, 100);
    EXPECT_EQ(timed.bonusText->text, "10 seconds left: +100");
    auto& none = complete(800, 6);
    none.showBonus(800, 0, -1, 0);
    EXPECT_EQ(none.bonusText->text, "");
}

// One row is one finished level: the best score before it, the score made, the number on the
// screen and the number in the store afterwards. The -1 in storedAfter matches what
// storedHighScore returns for a missing key.
struct HighScoreCase {
    const char* name;
    int stored;  // -1: none yet
    int score;
    int shown;
    int storedAfter;  // -1: still none
};

// Adds the table to the completed screen's helpers; gtest builds the fixture anew for each row.
class CompletedHighScore : public CompletedScreen, public ::testing::WithParamInterface<HighScoreCase> {};

TEST_P(CompletedHighScore, KeepsTheBestScore) {
    const auto& c = GetParam();
    // A row with -1 writes nothing, so the key is really absent instead of holding -1.
    if (c.stored >= 0) {
        prefs().setInt("objectiveMode_12", c.stored);
    }
    auto& handler = complete(c.score, 12, LevelMode::OBJECTIVE_MODE);
    // The label shows the better of the two scores, not the latest: with 800 stored and 450 made,
    // both the label and the store stay at 800.
    EXPECT_EQ(handler.highScoreText->text, "High Score - " + std::to_string(c.shown));
    EXPECT_EQ(storedHighScore(12, LevelMode::OBJECTIVE_MODE), c.storedAfter);
}

// The last argument names each case after its row, so a failure reads
// Cases/CompletedHighScore.KeepsTheBestScore/Worse. gtest needs these names to be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CompletedHighScore,
                         ::testing::Values(
                             // 0 is not above the missing high score's 0, so nothing is written.
                             HighScoreCase{"FirstWinWithZero", -1, 0, 0, -1},
                             HighScoreCase{"FirstWin", -1, 450, 450, 450},
                             HighScoreCase{"Better", 300, 450, 450, 450},
                             HighScoreCase{"Worse", 800, 450, 800, 800},
                             HighScoreCase{"Equal", 450, 450, 450, 450}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CompletedScreen, TargetAndObjectiveLevelsKeepSeparateHighScores) {
    complete(900, 9, LevelMode::TARGET_MODE);
    // The lower score comes second on purpose: with one shared record, 200 would lose to 900 and
    // the objective check below would fail.
    complete(200, 9, LevelMode::OBJECTIVE_MODE);
    EXPECT_EQ(storedHighScore(9, LevelMode::TARGET_MODE), 900);
    EXPECT_EQ(storedHighScore(9, LevelMode::OBJECTIVE_MODE), 200);
}

TEST_F(CompletedScreen, EveryCompletedLevelEarnsThreeStars) {
    // Even a score of 0 earns the three stars. Level 5, which nobody completed, is read as well to
    // show that only the finished level is marked.
    complete(0, 4);
    EXPECT_EQ(PlayerPrefsManager::getLevelStars(4), 3);
    EXPECT_EQ(PlayerPrefsManager::getLevelStars(5), 0);
}

TEST_F(CompletedScreen, ThreeStarsOnTheFifthLevelInARowEarnTheFirstStreak) {
    // The manager has to exist and have started before complete runs, because services() hands the
    // screen whatever AchievementManager::getInstance() returns at that moment.
    auto& achievements = app::addAchievementManager(*test.world().createObject("Achievements"));
    test.step();  // the manager takes over when it starts
    // The stars of levels 1 to 3 are stored by hand; completing level 4 then adds its own three
    // and brings the run up to what the first achievement needs.
    for (int level = 1; level <= 3; ++level) {
        PlayerPrefsManager::setLevelStars(level, 3);
    }
    complete(100, 4);
    // Stops the test before an empty list is indexed. Of the two entries checked below, the first
    // is earned and the second must not be.
    ASSERT_FALSE(achievements.achievementData.achievements.empty());
    EXPECT_TRUE(achievements.achievementData.achievements[0].isAchieved);
    EXPECT_FALSE(achievements.achievementData.achievements[1].isAchieved);
}

TEST_F(CompletedScreen, AsksTheAdvertsForAnInterstitialWhenItStarts) {
    test.world().createObject("AdsManager")->addComponent<AdsManager>();
    test.step();
    // The manager's own start may log too, so the log is emptied after that step; what is found
    // later comes from the time the screen is open.
    test.log().clear();
    complete(100, 4);
    // Showing the screen asks for nothing yet. The request goes out in the screen's first frame,
    // which the next step runs.
    EXPECT_FALSE(test.log().contains("Interstitial is not ready yet"));
    test.step();
    // None has loaded this early.
    EXPECT_EQ(test.log().count("Interstitial is not ready yet"), 1);
}

// One row finishes a level while the stored progress stands at a given number, then names the
// progress expected afterwards.
struct ProgressCase {
    const char* name;
    int level;
    int progress;
    int progressAfter;
};

class CompletedProgress : public CompletedScreen, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(CompletedProgress, UnlocksTheNextLevel) {
    const auto& c = GetParam();
    // Progress is stored before the screen opens, because show compares the finished level with
    // it.
    PlayerPrefsManager::setLevel(c.progress);
    complete(100, c.level);
    EXPECT_EQ(PlayerPrefsManager::level(), c.progressAfter);
}

// Progress moves on only when the finished level is the newest one reached, and it stops at 30:
// finishing 29 gives 30, and finishing 30 leaves 30. Finishing 30 with progress at 12 leaves 12,
// so a late level alone does not jump ahead.
INSTANTIATE_TEST_SUITE_P(Cases, CompletedProgress,
                         ::testing::Values(ProgressCase{"NewestLevel", 5, 5, 6},
                                           ProgressCase{"SecondToLast", 29, 29, 30},
                                           ProgressCase{"LastLevel", 30, 30, 30},
                                           ProgressCase{"EarlierLevel", 3, 10, 10},
                                           ProgressCase{"LastLevelBelowProgress", 30, 12, 12}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(CompletedScreen, NextLevelLeavesItsRequestForTheLevelMap) {
    auto& handler = complete(100, 5);
    // The test keeps this pointer until the end. forgotten compares addresses, and while the old
    // record is held its address cannot be given to a new one.
    const auto cached = cacheLevel(5);
    ASSERT_TRUE(handler.nextLevelButton->activeSelf());
    // The tap goes to the button's place on the screen instead of calling the handler, so the
    // button's wiring is tested too.
    tapOn(handler.object(), "NextLevelBtn");
    // Level 5 plus one: the number travels as the argument of the scene load, where the home scene
    // picks it up.
    EXPECT_EQ(homeRequest(), 6);
    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_TRUE(forgotten(cached, 5));
}

TEST_F(CompletedScreen, LastLevelOffersNoNextLevel) {
    auto& handler = complete(100, 30);
    // The screen is destroyed below, which would leave the handler reference dangling. A Ref can
    // still be asked afterwards and turns false once its object is gone.
    auto screen = handler.objectRef();
    EXPECT_FALSE(handler.nextLevelButton->activeSelf());
    // Asked all the same, it goes home with no level to open.
    handler.nextLevel();
    test.step();
    // homeRequest also gives -2 when no load carried a request, so this check proves little alone;
    // the marker checked next shows that the home scene really was loaded.
    EXPECT_EQ(homeRequest(), -2);
    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_FALSE(screen);
}

TEST_F(CompletedScreen, HomeForgetsTheLevelAndReloadsTheHomeScene) {
    auto& handler = complete(100, 5);
    const auto cached = cacheLevel(5);
    tapOn(handler.object(), "HomeBtn");
    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_EQ(homeRequest(), -2);
    EXPECT_TRUE(forgotten(cached, 5));
}

TEST_F(CompletedScreen, RetryStartsTheSameLevelAfresh) {
    // These are program-wide values. The ScreenTest destructor puts back the ones it saved, so the
    // change does not reach other tests.
    LevelManager::levelType = LevelType::COLOR_MATCH;
    LevelManager::gameControl = Control::DRAG;
    const auto cached = cacheLevel(3);
    auto& handler = complete(100, 3);
    auto screen = handler.objectRef();
    tapOn(handler.object(), "RetryBtn");

    EXPECT_FALSE(screen);
    // Retry builds a new game-play mode in the present scene instead of going through the home
    // scene, so the marker must be missing.
    EXPECT_FALSE(homeSceneLoaded());
    auto mode = test.world().findComponent<ObjectiveGamePlayMode>();
    // An ASSERT, since the lines below read through this reference and could not go on without a
    // mode.
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->object().name(), "IGamePlayMode");
    EXPECT_EQ(LevelManager::levelNumber, 3);
    EXPECT_EQ(mode->getGameControl(), Control::DRAG);
    // The level in play was read afresh: its objective is not the one the last play counted down.
    EXPECT_NE(mode->getObjective(), cached->getObjective());
}

class FailedScreen : public ScreenTest {
protected:
    // The screen as the game-play mode opens it: shown first, then the life is taken.
    GameOverUIHandler& fail(int level, int livesBefore) {
        lives().setLives(livesBefore);
        auto screen = test.engine().resources().instantiate("GameOverUI");
        auto& handler = *screen->getComponent<GameOverUIHandler>();
        handler.setServices(services());
        handler.show(level);
        // The life goes after show, so the screen has to pick up the new count in the frame
        // stepped here. After fail(8, 4) the label therefore reads 3.
        lives().setLives(lives().lives() - 1);
        test.step();
        return handler;
    }
    // Sets the time of the last quiz instead of a flag: a time 25 hours before the test clock's
    // now counts as playable again, while setMathTime marks the quiz as just played.
    void setMathPlayable(bool playable) {
        if (playable) {
            PlayerPrefsManager::writeDateTime(PlayerPrefsManager::kMath,
                                              test.clock().now() - engine::TimeSpan::fromHours(25));
        } else {
            PlayerPrefsManager::setMathTime();
        }
    }
};

TEST_F(FailedScreen, ShowsTheLevelTheLivesAndTheNextLife) {
    auto& handler = fail(8, 4);
    EXPECT_EQ(handler.levelText->text, "Level 8");
    EXPECT_EQ(handler.remainingLivesText->text, "Remaining Lives: 3");
    // The expected text and fill come from the life counter itself, so the test holds the screen
    // to the counter's values without fixing the refill time here.
    EXPECT_EQ(handler.nextLifeIn->text, "Next Life In: " + lives().showLifeTimeInMin());
    EXPECT_FLOAT_EQ(handler.nextLifeSlider->fillAmount, lives().lifeFillSliderRatio());
}

TEST_F(FailedScreen, FollowsTheRefillTimeWhileOpen) {
    auto& handler = fail(8, 4);
    // 450 s is 7:30, and the step then takes a frame off it. The first check therefore compares
    // only 16 characters, the 14 of "Next Life In: " and the "7:" after them, and leaves the
    // seconds alone.
    lives().timerForLife = 450;
    test.step();
    // Half way through the period, give or take the frame that has just passed.
    EXPECT_EQ(handler.nextLifeIn->text.substr(0, 16), "Next Life In: 7:");
    EXPECT_EQ(handler.nextLifeIn->text, "Next Life In: " + lives().showLifeTimeInMin());
    // The tolerance covers the frame that has passed: 450 s is half the period, so 0.001 of the
    // whole is 0.9 s.
    EXPECT_NEAR(handler.nextLifeSlider->fillAmount, 0.5f, 0.001f);
}

// Lives above the most (a quiz's life) leave full lives after a failure: the refill clock stands still, and
// the screen says so instead of a countdown that never moves.
TEST_F(FailedScreen, AtFullLivesSaysThatNoLifeIsOnItsWay) {
    // One life above the most, less the one the failure takes, leaves exactly the most.
    auto& handler = fail(8, LifeCounter::maxLives + 1);
    ASSERT_EQ(lives().lives(), LifeCounter::maxLives);
    EXPECT_EQ(handler.nextLifeIn->text, GameOverUIHandler::kLivesFull);
    // The literal 5 also pins the value of maxLives, which the lines above use only by name.
    EXPECT_EQ(handler.remainingLivesText->text, "Remaining Lives: 5");
}

TEST_F(FailedScreen, WithLivesLeftRetryWorksAndTheMathGameIsHidden) {
    // Two lives before the failure leave one, which is enough for a retry and so no reason to
    // offer the quiz.
    auto& handler = fail(3, 2);
    auto screen = handler.objectRef();
    EXPECT_FALSE(handler.playMiniGameBtn->object().activeSelf());
    EXPECT_TRUE(handler.retryButton->interactable);
    const auto cached = cacheLevel(3);

    tapOn(handler.object(), "RetryBtn");
    EXPECT_FALSE(screen);
    EXPECT_TRUE(test.world().find("IGamePlayMode"));
    // Retry must drop the record that was played, or the new attempt would start from objectives
    // already counted down.
    EXPECT_TRUE(forgotten(cached, 3));
    EXPECT_EQ(lives().lives(), 1);  // the screen takes no life itself
}

struct LastLifeCase {
    const char* name;
    bool mathPlayable;
};

class FailedOnLastLife : public FailedScreen, public ::testing::WithParamInterface<LastLifeCase> {};

// With no life left, the quiz button is shown in both rows; the stored quiz time decides only
// whether it can be pressed. Retry stays closed either way.
TEST_P(FailedOnLastLife, OffersTheMathGameOnlyWhenItIsPlayable) {
    setMathPlayable(GetParam().mathPlayable);
    auto& handler = fail(6, 1);
    EXPECT_EQ(handler.remainingLivesText->text, "Remaining Lives: 0");
    EXPECT_FALSE(handler.retryButton->interactable);
    EXPECT_TRUE(handler.playMiniGameBtn->object().activeInHierarchy());
    EXPECT_EQ(handler.playMiniGameBtn->interactable, GetParam().mathPlayable);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedOnLastLife,
                         ::testing::Values(LastLifeCase{"MathPlayable", true},
                                           LastLifeCase{"MathPlayedToday", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FailedScreen, RetryWithoutALifeDoesNothing) {
    auto& handler = fail(6, 1);
    // Called directly, because the closed button would not pass a tap on. The handler has to
    // refuse by itself when no life is left.
    handler.retryLevel();
    test.step();
    EXPECT_TRUE(handler.objectRef());
    EXPECT_FALSE(test.world().find("IGamePlayMode"));
    EXPECT_FALSE(homeSceneLoaded());
}

TEST_F(FailedScreen, ALifeRefilledWhileOpenMakesRetryWorkAgain) {
    setMathPlayable(false);
    auto& handler = fail(6, 1);
    ASSERT_FALSE(handler.retryButton->interactable);

    // A whole refill period handed over in one call takes the lives from 0 to 1 without stepping
    // through it; the step after it lets the open screen notice.
    lives().UpdateLives(LifeCounter::lifeReplenishTime);
    test.step();
    EXPECT_EQ(handler.remainingLivesText->text, "Remaining Lives: 1");
    EXPECT_TRUE(handler.retryButton->interactable);
    // The math game's button keeps the state it had.
    EXPECT_TRUE(handler.playMiniGameBtn->object().activeInHierarchy());
    EXPECT_FALSE(handler.playMiniGameBtn->interactable);

    // Tapping shows that the reopened button really works, beyond its flag having changed.
    tapOn(handler.object(), "RetryBtn");
    EXPECT_TRUE(test.world().find("IGamePlayMode"));
}

TEST_F(FailedScreen, MathGameForgetsTheLevelAndAsksTheHomeSceneForTheQuiz) {
    // Must come before the failure: on the last life the quiz button would otherwise open closed,
    // and the tap below would do nothing.
    setMathPlayable(true);
    auto& handler = fail(6, 1);
    const auto cached = cacheLevel(6);
    tapOn(handler.object(), "PlayMiniGameBtn");
    // -1 is the request for the math quiz, told apart from a level number and from -2 for nothing.
    EXPECT_EQ(homeRequest(), -1);
    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_TRUE(forgotten(cached, 6));
}

TEST_F(FailedScreen, HomeForgetsTheLevelAndReloadsTheHomeScene) {
    auto& handler = fail(6, 3);
    const auto cached = cacheLevel(6);
    tapOn(handler.object(), "HomeBtn");
    EXPECT_TRUE(homeSceneLoaded());
    EXPECT_EQ(homeRequest(), -2);
    EXPECT_TRUE(forgotten(cached, 6));
    // The failure took the lives from 3 to 2, and leaving for home costs no more.
    EXPECT_EQ(lives().lives(), 2);
}

// Pairs the name of a screen's template with a sound setting, so one test body covers both
// screens.
struct JingleCase {
    const char* name;
    const char* screen;
    int sound;
};

class ResultJingle : public ScreenTest, public ::testing::WithParamInterface<JingleCase> {};

TEST_P(ResultJingle, IsHeardOnlyWithSoundOn) {
    // The setting has to be stored before the screen is made: the jingle is checked right after
    // instantiate, with no call to show and no frame in between.
    PlayerPrefsManager::setSound(GetParam().sound);
    auto screen = test.engine().resources().instantiate(GetParam().screen);
    auto jingle = screen->getComponent<engine::AudioSource>();
    ASSERT_TRUE(jingle);
    EXPECT_EQ(jingle->enabled(), GetParam().sound == 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultJingle,
                         ::testing::Values(JingleCase{"CompletedSoundOn", "GameCompletedUI", 1},
                                           JingleCase{"CompletedSoundOff", "GameCompletedUI", 0},
                                           JingleCase{"FailedSoundOn", "GameOverUI", 1},
                                           JingleCase{"FailedSoundOff", "GameOverUI", 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// Whole levels that end on their own and open their result screen.
class LevelEndScreens : public ScreenTest {
protected:
    // The mode ends on one frame and its result screen is made on the next.
    bool playUntilTheScreenOpens(const LevelFixture& fixture) {
        // If the mode never ends, the helper reports false, and the caller's ASSERT stops the test
        // there instead of looking for a screen that was not opened.
        if (!test.stepUntil([&] { return !fixture.modeAlive(); })) {
            return false;
        }
        test.step();
        return true;
    }
};

TEST_F(LevelEndScreens, AWonLevelOpensTheCompletedScreenWithItsBonus) {
    LevelManager::levelNumber = 11;
    // Progress equals the level played, which makes 11 the newest level; that is why winning it
    // moves progress to 12 below.
    PlayerPrefsManager::setLevel(11);
    LevelFixture::Setup setup;
    setup.levelMode = LevelMode::TARGET_MODE;
    // Removes the fixture's objective targets, leaving the score as the only goal.
    setup.targets.reset();
    setup.scoreToReach = 0;  // met by the first quiet board
    setup.moves = 10;
    LevelFixture fixture(test, setup);
    ASSERT_TRUE(playUntilTheScreenOpens(fixture));

    auto handler = test.world().findComponent<GameCompletedUIHandler>();
    ASSERT_TRUE(handler);
    const int score = fixture.mode().getFinalScore();
    // None of the ten moves is used, and each is worth 30, so the final score is the board's own
    // plus 300.
    EXPECT_EQ(score, fixture.mode().getCurrentScore() + 30 * 10);
    EXPECT_EQ(handler->levelText->text, "Level 11");
    EXPECT_EQ(handler->levelScoreText->text, "Score - " + std::to_string(score));
    EXPECT_EQ(prefs().getInt("targetMode_11"), score);
    EXPECT_EQ(PlayerPrefsManager::level(), 12);
}

TEST_F(LevelEndScreens, ALostLevelOpensTheFailedScreenAndCostsOneLife) {
    LevelManager::levelNumber = 2;
    lives().setLives(3);
    LevelFixture::Setup setup;
    // Nobody plays, so the two seconds run out and the level is lost.
    setup.seconds = 2;
    LevelFixture fixture(test, setup);
    ASSERT_TRUE(playUntilTheScreenOpens(fixture));

    auto handler = test.world().findComponent<GameOverUIHandler>();
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->levelText->text, "Level 2");
    EXPECT_EQ(handler->remainingLivesText->text, "Remaining Lives: 2");
    // Here the level itself takes the life, from 3 to 2, without the helper that does it by hand
    // in the tests above.
    EXPECT_EQ(lives().lives(), 2);
    EXPECT_FALSE(handler->playMiniGameBtn->object().activeSelf());
    EXPECT_EQ(handler->finalScoreText->text, "Score " + std::to_string(fixture.mode().getCurrentScore()))
        << "an objective level's goal is not a score";
}

TEST_F(LevelEndScreens, ALostTargetLevelSaysHowCloseTheScoreCame) {
    LevelManager::levelNumber = 4;
    lives().setLives(3);
    LevelFixture::Setup setup;
    setup.levelMode = LevelMode::TARGET_MODE;
    setup.targets.reset();
    setup.scoreToReach = 2000;
    setup.seconds = 2;
    LevelFixture fixture(test, setup);
    ASSERT_TRUE(playUntilTheScreenOpens(fixture));

    auto handler = test.world().findComponent<GameOverUIHandler>();
    ASSERT_TRUE(handler);
    // The score is read from the mode, since the board may score by itself before time runs out.
    // With 150 points, for example, the text would be "Score 150 of 2000, 1850 short".
    const int score = fixture.mode().getCurrentScore();
    EXPECT_EQ(handler->finalScoreText->text,
              "Score " + std::to_string(score) + " of 2000, " + std::to_string(2000 - score) + " short");
}

}  // namespace
