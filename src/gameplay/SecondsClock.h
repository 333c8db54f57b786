#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

// What a level needs of the game's seconds clock: ticks about once a second of game time, held back while
// counting is not allowed (a pause). The level is handed the clock when it starts; the clock itself is the
// run's single instance.
class SecondsClock : public engine::Component {
public:
    engine::Event<> onIncreaseTimer;

    // While false, ticks are held back: the pause screen clears it and a level's launch sets it again.
    bool canCount = true;

    template <class C>
    void subscribe(C* listener, void (C::*increaseTimer)()) {
        onIncreaseTimer.add(listener, increaseTimer);
    }
    template <class C>
    void unSubscribe(C* listener, void (C::*increaseTimer)()) {
        onIncreaseTimer.remove(listener, increaseTimer);
    }
};
