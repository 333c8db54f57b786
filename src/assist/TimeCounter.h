#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "gameplay/SecondsClock.h"

// The game's seconds clock: one instance for the whole run raises onIncreaseTimer about once per second of
// game time while its canCount allows it. Put it on an object of the first scene with
// addComponent<TimeCounter>(); copies in later scenes remove themselves. The composition root reads the
// instance and hands it to the level, the pause screen and the math quiz.
class TimeCounter : public SecondsClock {
public:
    // Absent until the first TimeCounter has been created.
    static engine::Ref<TimeCounter> getInstance() { return _instance; }

    using SecondsClock::subscribe;
    using SecondsClock::unSubscribe;
    // A listener that is not a member function, named by its owner and an operation name.
    void subscribe(const void* owner, std::string operation, std::function<void()> increaseTimer);
    void unSubscribe(const void* owner, std::string_view operation);

protected:
    void onCreate() override;
    void onStart() override;

private:
    engine::Routine Count();

    static inline engine::Ref<TimeCounter> _instance;
};
