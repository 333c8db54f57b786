/*
 * Plays the math quiz from its opening to its end screen with taps and stepped time, and checks
 * both what the labels show and what is stored. The fixture opens the quiz and gives it the first
 * step it needs to start; the tests then tap answers or let the clock run out. TimeCounter,
 * LifeCounter and the preferences outlive the quiz, so they can be checked after it has gone. The
 * quiz itself leaves the world when it ends, so its score and timer are read before finishQuiz.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/AudioSource.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneObject.h"
#include "math/MathQuizFixture.h"

namespace {

// An order of two quick taps and the score that must stand after both.
struct TwoPresses {
    const char* name;
    bool firstCorrect;
    int score;
};

class QuickPresses : public MathQuizTest, public ::testing::WithParamInterface<TwoPresses> {};

TEST_P(QuickPresses, OnlyTheFirstPressCounts) {
    MathGameBoard& quiz = openQuiz();
    // Both buttons are looked up before the first tap, so the pair comes from one question and
    // holds one right and one wrong answer.
    Choices& first = GetParam().firstCorrect ? correctChoice() : wrongChoice();
    Choices& second = GetParam().firstCorrect ? wrongChoice() : correctChoice();
    test.tap(where(first));
    test.tap(where(second));
    EXPECT_EQ(quiz.getScore(), GetParam().score);
    EXPECT_EQ(labelText("Score"), GetParam().score > 0 ? "Score: 1" : "Score: 0");

    test.stepSeconds(1.0f);
    // An opened quiz stands at question 2, as the retry test checks, so 3 means that exactly one
    // new question followed the two taps.
    EXPECT_EQ(quiz.questionNo, 3) << "one press, one next question";
    EXPECT_TRUE(quiz.canAnswer);
}

INSTANTIATE_TEST_SUITE_P(Presses, QuickPresses,
                         ::testing::Values(TwoPresses{"RightThenWrong", true, 1},
                                           TwoPresses{"WrongThenRight", false, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// Nobody answers here, so the clock alone must end the quiz: 120 steps are allowed for the first
// tick, then up to 3720 in finishQuiz.
TEST_F(MathQuizTest, ClockShowsTheSecondsLeftAndEndsAfterSixty) {
    MathGameBoard& quiz = openQuiz();
    ASSERT_TRUE(test.stepUntil([&] { return quiz.getCurrentTimer() < 60; }, 2 * 60));
    EXPECT_EQ(quiz.getCurrentTimer(), 59);
    EXPECT_EQ(labelText("Time"), "Time:59");
    ASSERT_TRUE(finishQuiz());
    EXPECT_TRUE(test.world().find("MathBoardLost")) << "no answers at all lose";
    EXPECT_FALSE(test.world().find("MathBoardComplete"));
    // The clock lives on after the quiz, so the quiz has to unsubscribe when it ends; a listener
    // left behind would still be called by later ticks.
    EXPECT_EQ(TimeCounter::getInstance()->onIncreaseTimer.listenerCount(), 0u);
}

TEST_F(MathQuizTest, ClockStandsStillWhileCountingIsHeld) {
    MathGameBoard& quiz = openQuiz();
    TimeCounter::getInstance()->canCount = false;
    test.stepSeconds(5.0f);
    EXPECT_EQ(quiz.getCurrentTimer(), 60);
    TimeCounter::getInstance()->canCount = true;
    // The five held seconds give one tick at release, not five: the timer goes from 60 to 59
    // within two steps, without waiting for another full second.
    test.step(2);
    EXPECT_EQ(quiz.getCurrentTimer(), 59);
}

struct Ending {
    int correctAnswers;
    const char* screen;
    const char* otherScreen;
};

class QuizEnding : public MathQuizTest, public ::testing::WithParamInterface<Ending> {};

// Tests both sides of the winning mark: 4 correct answers lose, 5 win. Reaching the mark does not
// end the quiz, so the score can still be read before finishQuiz runs the clock out.
TEST_P(QuizEnding, FiveCorrectAnswersWin) {
    const int livesBefore = LifeCounter::getInstance()->lives();
    MathGameBoard& quiz = openQuiz();
    answerCorrectly(GetParam().correctAnswers);
    EXPECT_EQ(quiz.getScore(), GetParam().correctAnswers);
    ASSERT_TRUE(finishQuiz());
    EXPECT_TRUE(test.world().find(GetParam().screen));
    EXPECT_FALSE(test.world().find(GetParam().otherScreen));
    EXPECT_FALSE(test.world().find("MathGameBoard")) << "the quiz removes itself with its buttons";
    const bool won = GetParam().correctAnswers >= 5;
    EXPECT_EQ(LifeCounter::getInstance()->lives(), livesBefore + (won ? 1 : 0));
    // The stored count has to follow the live one, or a won life would be lost with the session.
    EXPECT_EQ(test.engine().prefs().getInt("Lives"), livesBefore + (won ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Answers, QuizEnding,
                         ::testing::Values(Ending{4, "MathBoardLost", "MathBoardComplete"},
                                           Ending{5, "MathBoardComplete", "MathBoardLost"}));

TEST_F(MathQuizTest, CorrectPressInTheLastSecondCountsAndAsksAgain) {
    MathGameBoard& quiz = openQuiz();
    ASSERT_TRUE(test.stepUntil([&] { return quiz.getCurrentTimer() == 1; }, 61 * 60));
    const int asked = quiz.questionNo;
    test.tap(where(correctChoice()));
    EXPECT_EQ(quiz.getScore(), 1);
    // Long enough for the next question to come, yet short enough that the last second is not
    // over, since the quiz is read again below.
    test.stepSeconds(0.4f);
    EXPECT_EQ(quiz.questionNo, asked + 1);
}

struct Feedback {
    bool right;
    const char* text;
    const char* overNext;  // once the next question shows
};

class AnswerFeedback : public MathQuizTest, public ::testing::WithParamInterface<Feedback> {};

TEST_P(AnswerFeedback, TheQuizSaysForASecondWhetherTheAnswerWasRight) {
    MathGameBoard& quiz = openQuiz();
    EXPECT_EQ(labelText("Feedback"), "");
    const int asked = quiz.questionNo;
    test.tap(where(GetParam().right ? correctChoice() : wrongChoice()));
    EXPECT_EQ(labelText("Feedback"), GetParam().text);
    // Stops at the step where the question number changes, so the label is read just as the
    // wording switches from the verdict to the one about the last answer.
    ASSERT_TRUE(test.stepUntil([&] { return quiz.questionNo != asked; }, 60));
    EXPECT_EQ(labelText("Feedback"), GetParam().overNext)
        << "still readable over the next question, and said of the last answer";
    // More than kFeedbackSeconds have then passed since the press, because the wait for the next
    // question came first.
    test.stepSeconds(MathBoardUI::kFeedbackSeconds);
    EXPECT_EQ(labelText("Feedback"), "");
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerFeedback,
                         ::testing::Values(Feedback{true, "Right!", "Last answer: right"},
                                           Feedback{false, "Wrong", "Last answer: wrong"}));

// Leaving the quiz spends the day's game: the quiz says so while it runs.
TEST_F(MathQuizTest, SaysThatLeavingEndsTodaysQuiz) {
    openQuiz();
    EXPECT_EQ(labelText("LeavingNote"), "Leaving ends today's quiz; the next opens tomorrow.");
}

TEST_F(MathQuizTest, StartingTheQuizUsesUpTodaysGame) {
    EXPECT_TRUE(PlayerPrefsManager::canPlayMathBoard());
    openQuiz();
    EXPECT_EQ(test.engine().prefs().getString("Math"), test.engine().clock().now().toText());
    EXPECT_FALSE(PlayerPrefsManager::canPlayMathBoard());
    // 23 * 60 + 59 is 1439 minutes, one short of a full day, so the quiz stays closed; the further
    // minute makes 1440 and opens it.
    test.clock().advance(engine::TimeSpan::fromMinutes(23 * 60 + 59));
    EXPECT_FALSE(PlayerPrefsManager::canPlayMathBoard());
    test.clock().advance(engine::TimeSpan::fromMinutes(1));
    EXPECT_TRUE(PlayerPrefsManager::canPlayMathBoard());
}

class QuizMusic : public MathQuizTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuizMusic, PlaysOnlyWhenMusicIsOn) {
    // Set before the quiz opens, because the audio source exists under either setting and differs
    // just in being enabled.
    PlayerPrefsManager::setMusic(GetParam());
    openQuiz();
    auto music = test.world().find("MathGameBoard")->getComponent<engine::AudioSource>();
    ASSERT_TRUE(music);
    EXPECT_EQ(music->enabled(), GetParam() == 1);
}

INSTANTIATE_TEST_SUITE_P(Setting, QuizMusic, ::testing::Values(0, 1));

TEST_F(MathQuizTest, LostScreenLeadsHome) {
    openQuiz();
    ASSERT_TRUE(finishQuiz());
    // Loading scene 0 creates an object called LevelMap. With the present one renamed, finding
    // that name again proves a reload, and the old name must be gone.
    test.world().find("LevelMap")->setName("OldLevelMap");
    tapButton("MathBoardLost", "Home");
    EXPECT_FALSE(test.world().find("MathBoardLost"));
    EXPECT_FALSE(test.world().find("OldLevelMap"));
    EXPECT_TRUE(test.world().find("LevelMap")) << "scene 0 was loaded again";
}

TEST_F(MathQuizTest, RetryStartsAFreshQuiz) {
    openQuiz();
    answerCorrectly(6);
    ASSERT_TRUE(finishQuiz());
    tapButton("MathBoardComplete", "Retry");
    // The new quiz needs a first step to start, as in openQuiz.
    test.step();
    EXPECT_FALSE(test.world().find("MathBoardComplete"));
    auto again = test.world().findComponent<MathGameBoard>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->getCurrentTimer(), 60);
    EXPECT_EQ(again->getScore(), 0);
    EXPECT_EQ(again->questionNo, 2);
    // Matches a question such as 3+4 = ? with its trailing space: two whole numbers joined by plus
    // or minus.
    EXPECT_TRUE(std::regex_search(again->getQuestionText(), std::regex(R"(^\d+[+-]\d+ = \? $)")));
    EXPECT_EQ(labelText("Score"), "Score: 0");
    // The first run had six correct answers, so losing this one without a tap shows that no score
    // was carried over.
    ASSERT_TRUE(finishQuiz());
    EXPECT_TRUE(test.world().find("MathBoardLost"));
}

}  // namespace
