#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

class MathGameBoard;

// One answer button of the math quiz: shows a choice and, when pressed, tells the quiz whether it was right.
// It sits on a child of the quiz's scene object, with its text label among its own children.
class Choices : public engine::Component {
public:
    static constexpr float kSecondsBeforeNextQuestion = 0.3f;

    bool isCorrect() const { return _isCorrect; }
    void setIsCorrect(bool value) { _isCorrect = value; }

    void setChoiceText(const std::string& text);
    // Bound to the button's click.
    void clickAnswer();
    engine::Routine waitBeforeNextQuestion();
    void resetChoice() { _isCorrect = false; }
    // The quiz deliberately does not reveal which answer was right.
    void depictIsCorrect() {}

protected:
    void onCreate() override;

private:
    engine::Ref<MathGameBoard> mathGameBoard;
    bool _isCorrect = false;
    engine::Ref<engine::Label> choiceText;
};
