#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {

// Plays named animations on its object. The engine records every trigger; the window backend shows the common
// ones (a shake, a bounce) so that they can be seen.
class Animator : public Component {
public:
    struct Played {
        std::string trigger;
        double time;
    };

    void setTrigger(const std::string& trigger);
    const std::vector<Played>& triggers() const { return triggers_; }
    // The trigger being shown and how far in (0 to 1), or an empty name when idle.
    const std::string& currentTrigger() const { return current_; }
    float progress() const { return progress_; }
    float duration = 0.4f;

protected:
    void onUpdate() override;

private:
    std::vector<Played> triggers_;
    std::string current_;
    float progress_ = 0;
};

}  // namespace engine
