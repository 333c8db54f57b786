#include "engine/FixedSteps.h"

#include <cmath>

namespace engine {

int FixedSteps::due(double nowSeconds) {
    if (!started_) {
        started_ = true;
        last_ = nowSeconds;
        return 1;
    }
    const double elapsed = nowSeconds - last_;
    last_ = nowSeconds;
    if (elapsed > 0) {
        owed_ += elapsed / step_;
    }
    // Rounded, not cut: frames that jitter about the step's length play one step each.
    const double steps = std::floor(owed_ + 0.5);
    if (steps > maxSteps_) {
        owed_ = 0;
        return maxSteps_;
    }
    owed_ -= steps;
    return static_cast<int>(steps);
}

}  // namespace engine
