#include "math/MathBoardUI.h"

#include <cstddef>
#include <memory>

#include "engine/Canvas.h"
#include "engine/SceneObject.h"
#include "math/Choices.h"
#include "math/MathGameBoard.h"

void MathBoardUI::onCreate() {
    // Registered under a name so that showAnswerFeedback can schedule it and also cancel a pending
    // run.
    defineOperation("clearFeedback", [this] {
        if (auto* label = feedbackText.get()) {
            label->text.clear();
        }
    });
}

void MathBoardUI::onStart() {
    if (auto canvas = object().getComponent<engine::Canvas>()) {
        canvas->boundToCamera = true;
    }
    mathGameBoard = object().getComponent<MathGameBoard>();
    enableTimerUI();
}

void MathBoardUI::enableTimerUI() {
    if (auto* board = mathGameBoard.get()) {
        board->subscribeForTimerUpdation(this, &MathBoardUI::updateTime);
    }
}

void MathBoardUI::updateTime(int time) {
    if (auto* label = timerText.get()) {
        label->text = "Time:" + std::to_string(time);
    }
}

void MathBoardUI::updateScore(int score) {
    if (auto* label = scoreText.get()) {
        label->text = "Score: " + std::to_string(score);
    }
}

void MathBoardUI::displayQuestion(const std::string& quesText, int correctAnswerIndex,
                                  const std::vector<int>& answerChoices) {
    if (auto* label = questionText.get()) {
        label->text = quesText;
    }
    // The word of the answer just given stays a moment longer than its question: said of the last answer,
    // it cannot be read as the verdict on the question now shown.
    if (auto* label = feedbackText.get(); label != nullptr && !label->text.empty()) {
        label->text = lastAnswerRight ? kLastRight : kLastWrong;
    }
    for (std::size_t index = 0; index < choices.size() && index < answerChoices.size(); ++index) {
        if (auto* choice = choices[index].get()) {
            choice->setChoiceText(std::to_string(answerChoices[index]));
            choice->setIsCorrect(static_cast<int>(index) == correctAnswerIndex);
        }
    }
}

void MathBoardUI::showAnswerFeedback(bool right) {
    lastAnswerRight = right;
    if (auto* label = feedbackText.get()) {
        label->text = right ? kRight : kWrong;
        label->color =
            right ? engine::Color::fromBytes(120, 230, 140) : engine::Color::fromBytes(255, 120, 110);
    }
    // The next question comes after a moment; the word stays long enough to be read over it.
    cancelInvoke("clearFeedback");
    invoke("clearFeedback", kFeedbackSeconds);
}

void MathBoardUI::onDisable() {
    detachFromQuiz();
}

void MathBoardUI::onDestroy() {
    // Destruction may follow a disable that has already detached, so detaching can run twice.
    detachFromQuiz();
}

void MathBoardUI::detachFromQuiz() {
    // The quiz may already be marked destroyed (it goes with this object); it is still there to detach from.
    if (auto board = mathGameBoard.weak().lock()) {
        // The same object and method pair that was subscribed identifies the callback to remove,
        // so the timer no longer calls into this component.
        board->unsubscribeForTimerUpdation(this, &MathBoardUI::updateTime);
        board->unsubscribeTimeCounter();
    }
}
