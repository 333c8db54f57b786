/*
 * Handles a press on one answer button, from finding its quiz and label at creation to requesting
 * the next question. The buttons share the quiz's canAnswer flag, which the first accepted press
 * clears, so the others are ignored. Feedback is shown before the score changes.
 */
#include "math/Choices.h"

#include "engine/SceneObject.h"
#include "math/MathBoardUI.h"
#include "math/MathGameBoard.h"

void Choices::onCreate() {
    if (auto parent = object().parent()) {
        mathGameBoard = parent->getComponent<MathGameBoard>();
    }
    // The first child with a label in its subtree wins, so child order matters.
    for (auto& child : object().children()) {
        if (auto label = child->getComponentInChildren<engine::Label>(true)) {
            choiceText = label;
            break;
        }
    }
}

void Choices::setChoiceText(const std::string& text) {
    if (auto* label = choiceText.get()) {
        label->text = text;
    }
}

void Choices::clickAnswer() {
    MathGameBoard* board = mathGameBoard.get();
    if (board == nullptr || board->isGameOver() || !board->canAnswer) {
        return;
    }
    // One answer per question: presses on any button wait for the next one.
    board->canAnswer = false;
    if (auto ui = object().parent() ? object().parent()->getComponent<MathBoardUI>() : nullptr) {
        ui->showAnswerFeedback(_isCorrect);
    }
    if (_isCorrect) {
        board->incrementScore();
    }
    // Checked again because scoring may have ended the quiz; a finished quiz gets no further
    // question.
    if (!board->isGameOver()) {
        startRoutine(waitBeforeNextQuestion());
    }
}

engine::Routine Choices::waitBeforeNextQuestion() {
    co_await engine::wait::seconds(kSecondsBeforeNextQuestion);
    if (auto* board = mathGameBoard.get()) {
        board->createQuestion();
    }
}
