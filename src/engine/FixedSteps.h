#pragma once

namespace engine {

// Game time goes in fixed steps, so that a recorded play replays the same anywhere; a window or a page
// whose frames come late plays as many steps as the real time since the last frame needs, so that its
// clock runs true on a slow machine. A long stall (a breakpoint, a dragged window) is not made up for: at
// most maxSteps are played at once.
class FixedSteps {
public:
    FixedSteps(double stepSeconds, int maxSteps) : step_(stepSeconds), maxSteps_(maxSteps) {}

    // The steps due at this moment of real time (in seconds, from any fixed origin). The first call answers
    // one step. A frame a little early or late still plays one step: the difference is carried to the next.
    int due(double nowSeconds);

private:
    double step_;
    int maxSteps_;
    double last_ = 0;
    bool started_ = false;
    double owed_ = 0;  // steps owed to real time, within half a step after each call
};

}  // namespace engine
