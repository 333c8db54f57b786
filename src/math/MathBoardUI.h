#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"

class Choices;
class MathGameBoard;

// The math quiz's screen: the question, the three answer buttons, the seconds left, the score and whether
// the last answer was right. It sits on
// the quiz's scene object beside MathGameBoard.
class MathBoardUI : public engine::Component {
public:
    void enableTimerUI();
    void updateTime(int time);
    void updateScore(int score);
    void displayQuestion(const std::string& quesText, int correctAnswerIndex,
                         const std::vector<int>& answerChoices);
    static constexpr float kFeedbackSeconds = 1.0f;
    static constexpr const char* kRight = "Right!";
    static constexpr const char* kWrong = "Wrong";
    static constexpr const char* kLastRight = "Last answer: right";
    static constexpr const char* kLastWrong = "Last answer: wrong";

    // Tells the player for a second whether the answer just given was right (not which one was).
    void showAnswerFeedback(bool right);

    engine::Ref<engine::Label> timerText;
    engine::Ref<engine::Label> scoreText;
    std::array<engine::Ref<Choices>, 3> choices;
    engine::Ref<engine::Label> questionText;
    engine::Ref<engine::Label> feedbackText;

protected:
    void onCreate() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool lastAnswerRight = false;
    // Keeps seconds from reaching a quiz that is going away.
    void detachFromQuiz();

    engine::Ref<MathGameBoard> mathGameBoard;
};
