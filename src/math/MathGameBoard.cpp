/*
 * Runs a timed quiz from first question to end screen. onStart hooks increaseTimer to the seconds
 * clock and asks the first question, so setRun must come earlier. createQuestion makes the
 * question text and answer, surrounds the answer with wrong choices and passes them to
 * MathBoardUI. Each tick lowers currentTimer; at zero the score decides which end screen opens,
 * and the quiz destroys itself.
 */
#include "math/MathGameBoard.h"

#include <cmath>
#include <string>
#include <utility>

#include "assist/TimeCounter.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "levels/PlayerPrefsManager.h"
#include "math/MathBoardCompleteUI.h"
#include "math/MathBoardUI.h"

// Owner and operation name together identify a handler, so unsubscribing must pass the same pair.
void MathGameBoard::subscribeForTimerUpdation(const void* owner, std::string operation,
                                              TimerUpdated timerUpdated) {
    onTimerUpdated.add(owner, std::move(operation), std::move(timerUpdated));
}

void MathGameBoard::unsubscribeForTimerUpdation(const void* owner, std::string_view operation) {
    onTimerUpdated.remove(owner, operation);
}

void MathGameBoard::setRun(engine::Ref<TimeCounter> secondsClock, engine::Ref<LifeCounter> lifeCounter) {
    clock = std::move(secondsClock);
    lives = std::move(lifeCounter);
}

void MathGameBoard::onStart() {
    // The once-a-day rule counts from the start of a quiz, not from its end.
    PlayerPrefsManager::setMathTime();
    // Looked up before createQuestion, because displayQuestion shows nothing while uiMgr is empty.
    uiMgr = object().getComponent<MathBoardUI>();
    if (auto* counter = clock.get()) {
        counter->subscribe(this, &MathGameBoard::increaseTimer);
    } else {
        engine::logError(
            "MathGameBoard: no seconds clock (TimeCounter) is running; the quiz clock stands still");
    }
    createQuestion();
    if (auto music = object().getComponent<engine::AudioSource>()) {
        music->setEnabled(PlayerPrefsManager::music() == 1);
    }
}

float MathGameBoard::r() {
    return engine::Engine::current().random().fraction();
}

// Scales a random fraction and rounds down: 0.75 with scale 30 gives 22. A scale of 2 serves as a
// coin toss.
int MathGameBoard::floorOf(float scale) {
    return static_cast<int>(std::floor(scale * r()));
}

// The old choices must go first, since checkUnique compares against them and the screen matches
// them to buttons by index. questionNo rises only after the kind of question has been picked from
// it.
void MathGameBoard::createQuestion() {
    canAnswer = true;
    answerChoices.clear();
    const int answer = randomQuestionGenerator();
    randomAnswerGenerator(answer);
    ++questionNo;
    displayQuestion();
}

void MathGameBoard::displayQuestion() {
    if (auto* ui = uiMgr.get()) {
        ui->displayQuestion(questionText, correctAnswerIndex, answerChoices);
    }
}

// Kinds change as questionNo grows: 5 to 7 give brackets, 8 to 11 give equations. From 12 on one
// of the first three kinds is drawn, so equations do not return.
int MathGameBoard::randomQuestionGenerator() {
    if (questionNo <= 2) {
        return sumOrMinusQuestion();
    }
    if (questionNo <= 4) {
        return multiplyQuestion();
    }
    if (questionNo <= 7) {
        return multiOperandQuestion();
    }
    if (questionNo <= 11) {
        return algebraicQuestion();
    }
    switch (engine::Engine::current().random().range(1, 4)) {
        case 1:
            return sumOrMinusQuestion();
        case 2:
            return multiplyQuestion();
        default:
            return multiOperandQuestion();
    }
}

// The result may be negative: 20-85 has the answer -65.
int MathGameBoard::sumOrMinusQuestion() {
    const int a = floorOf(100);
    const int b = floorOf(100);
    const bool plus = floorOf(2) != 0;
    questionText = std::to_string(a) + (plus ? "+" : "-") + std::to_string(b) + " = ? ";
    return plus ? a + b : a - b;
}

int MathGameBoard::multiplyQuestion() {
    const int a = floorOf(50);
    const int b = engine::Engine::current().random().range(2, 10);
    questionText = std::to_string(a) + "*" + std::to_string(b) + " =? ";
    return a * b;
}

int MathGameBoard::multiOperandQuestion() {
    const int a = floorOf(30);
    const int b = floorOf(20);
    const int c = engine::Engine::current().random().range(1, 10);
    const bool plus = floorOf(2) != 0;
    questionText =
        "(" + std::to_string(a) + (plus ? "+" : "-") + std::to_string(b) + ")*" + std::to_string(c) + " = ?";
    return plus ? c * (a + b) : c * (a - b);
}

// x is picked first and the right side worked out from it, so the solution is a whole number. With
// x = 7, a = 3 and b = 10 the text is "3*x + 10 = 31. Find x."
int MathGameBoard::algebraicQuestion() {
    const int x = floorOf(30);
    const int a = engine::Engine::current().random().range(1, 10);
    const int b = floorOf(80);
    const bool plus = floorOf(2) != 0;
    const int rightHandSide = plus ? a * x + b : a * x - b;
    questionText = std::to_string(a) + (plus ? "*x + " : "*x - ") + std::to_string(b) + " = " +
                   std::to_string(rightHandSide) + ". Find x.";
    return x;
}

// Wrong choices lie 1 to 5 away from the answer; for 12 they fall within 7 to 17. The distance is
// never 0, which keeps a wrong choice unlike the answer even when the answer has not been added
// yet. checkUnique keeps the two wrong ones apart, and with ten candidates the loop can always
// find a free one.
void MathGameBoard::randomAnswerGenerator(int answer) {
    correctAnswerIndex = floorOf(3);
    for (int i = 0; i < 3; ++i) {
        if (i == correctAnswerIndex) {
            answerChoices.push_back(answer);
            continue;
        }
        int candidate = answer;
        do {
            const bool below = floorOf(2) != 0;
            const int distance = floorOf(5) + 1;
            candidate = below ? answer - distance : answer + distance;
        } while (!checkUnique(candidate));
        answerChoices.push_back(candidate);
    }
}

bool MathGameBoard::checkUnique(int val) const {
    for (int choice : answerChoices) {
        if (choice == val) {
            return false;
        }
    }
    return true;
}

void MathGameBoard::increaseTimer() {
    --currentTimer;
    // Raised before the check for the end, so subscribers also receive the final 0.
    onTimerUpdated.raise(currentTimer);
    if (currentTimer > 0) {
        return;
    }
    auto& resources = engine::Engine::current().resources();
    if (score < kAnswersToWin) {
        resources.instantiate("MathBoardLost");
    } else if (auto screen = resources.instantiate("MathBoardComplete")) {
        if (auto complete = screen->getComponent<MathBoardCompleteUI>()) {
            // show pays the won life through lives, so setRun has to precede it.
            complete->setRun(clock, lives);
            complete->show(score);
        }
    }
    // Another tick after zero would open a second end screen, so the clock is released before the
    // object is destroyed.
    unsubscribeTimeCounter();
    object().destroy();
}

// MathBoardUI calls this too, when disabled and when destroyed, so it can run more than once for
// one quiz.
void MathGameBoard::unsubscribeTimeCounter() {
    if (auto* counter = clock.get()) {
        counter->unSubscribe(this, &MathGameBoard::increaseTimer);
    }
}

// The score is also the number of correct answers that show turns into rewards, so adding more
// than one point per answer would raise the payout.
void MathGameBoard::incrementScore() {
    ++score;
    if (auto* ui = uiMgr.get()) {
        ui->updateScore(score);
    }
}
