#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class LifeCounter;
class MathBoardUI;
class TimeCounter;

// The daily math quiz: sixty seconds of arithmetic questions with three answer choices each, counted on the
// game's seconds clock; at the end it opens the lost or the complete screen and removes itself. Built from
// the "MathGameBoard" template, with its MathBoardUI and answer buttons beside it.
class MathGameBoard : public engine::Component {
public:
    // A listener of the quiz clock: gets the seconds left.
    using TimerUpdated = std::function<void(int time)>;

    static constexpr int kQuizSeconds = 60;
    // Fewer correct answers than this end on the lost screen.
    static constexpr int kAnswersToWin = 5;

    // Handed by whoever opens the quiz, before its first frame: the run's seconds clock, which counts the
    // quiz down, and the lives, which a won quiz adds to. Without a clock the quiz clock stands still.
    void setRun(engine::Ref<TimeCounter> secondsClock, engine::Ref<LifeCounter> lifeCounter);

    template <class C>
    void subscribeForTimerUpdation(C* listener, void (C::*timerUpdated)(int)) {
        onTimerUpdated.add(listener, timerUpdated);
    }
    template <class C>
    void unsubscribeForTimerUpdation(C* listener, void (C::*timerUpdated)(int)) {
        onTimerUpdated.remove(listener, timerUpdated);
    }
    void subscribeForTimerUpdation(const void* owner, std::string operation, TimerUpdated timerUpdated);
    void unsubscribeForTimerUpdation(const void* owner, std::string_view operation);

    void createQuestion();
    void displayQuestion();
    // Makes a question of the kind that questionNo calls for; answers its result.
    int randomQuestionGenerator();
    int sumOrMinusQuestion();
    int multiplyQuestion();
    int multiOperandQuestion();
    int algebraicQuestion();
    void randomAnswerGenerator(int answer);
    bool checkUnique(int val) const;

    // Listener of the seconds clock.
    void increaseTimer();
    void unsubscribeTimeCounter();
    bool isGameOver() const { return currentTimer <= 0; }
    void incrementScore();

    const std::string& getQuestionText() const { return questionText; }
    const std::vector<int>& getAnswerChoices() const { return answerChoices; }
    int getCorrectAnswerIndex() const { return correctAnswerIndex; }
    int getCurrentTimer() const { return currentTimer; }
    int getScore() const { return score; }

    // Number of the next question to make: 1, 2, 3, ...
    int questionNo = 1;
    // Whether a press on an answer button counts.
    bool canAnswer = true;

protected:
    void onStart() override;

private:
    // A fresh fraction in [0, 1) from the engine's random numbers.
    static float r();
    static int floorOf(float scale);

    engine::Event<int> onTimerUpdated;
    std::vector<int> answerChoices;
    int correctAnswerIndex = 0;
    std::string questionText;
    int currentTimer = kQuizSeconds;
    int score = 0;
    engine::Ref<MathBoardUI> uiMgr;
    engine::Ref<TimeCounter> clock;
    engine::Ref<LifeCounter> lives;
};
