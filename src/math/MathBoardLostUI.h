#pragma once

#include "engine/Component.h"

// The screen after a math quiz with too few correct answers: a word of encouragement and the way home.
// Built from the "MathBoardLost" template.
class MathBoardLostUI : public engine::Component {
public:
    void goHome();
};
