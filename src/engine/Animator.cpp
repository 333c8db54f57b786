#include "engine/Animator.h"

#include "engine/Motion.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {

void Animator::setTrigger(const std::string& trigger) {
    triggers_.push_back({trigger, world().time().time()});
    // Shakes and swells are for effect only: with motion reduced the trigger is kept but not shown.
    if (Motion::isReduced()) {
        return;
    }
    current_ = trigger;
    progress_ = 0;
}

void Animator::onUpdate() {
    if (current_.empty()) {
        return;
    }
    // At a duration of 0.4 s, a frame of 0.1 s adds 0.25.
    progress_ += world().time().deltaTime() / duration;
    if (progress_ >= 1) {
        current_.clear();
        progress_ = 0;
    }
}

}  // namespace engine
