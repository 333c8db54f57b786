#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"

// The game's seconds clock: one instance for the whole run raises onIncreaseTimer about once per second of
// game time while canCount allows it. Put it on an object of the first scene with
// addComponent<TimeCounter>(); copies in later scenes remove themselves.
class TimeCounter : public engine::Component {
public:
    // Absent until the first TimeCounter has been created.
    static engine::Ref<TimeCounter> getInstance() { return _instance; }

    // The pause screen clears it; launching a level sets it again.
    static inline bool canCount = true;

    engine::Event<> onIncreaseTimer;

    template <class C>
    void subscribe(C* listener, void (C::*increaseTimer)()) {
        onIncreaseTimer.add(listener, increaseTimer);
    }
    template <class C>
    void unSubscribe(C* listener, void (C::*increaseTimer)()) {
        onIncreaseTimer.remove(listener, increaseTimer);
    }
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
