#pragma once

#include "engine/Component.h"

// The ways out of a level that its result and pause screens offer, answered by the level session that opened
// them: it knows the level it plays and starts the next play itself.
class LevelExits : public engine::Component {
public:
    // False when the level could not be started again.
    virtual bool retryLevel() = 0;
    virtual void goHome() = 0;
    // Home, with the map asked to walk to this level and open it.
    virtual void openLevelFromMap(int levelNumber) = 0;
    // Home, with the math quiz opened there.
    virtual void openMathQuiz() = 0;
};
