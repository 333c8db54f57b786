#pragma once

namespace engine {

// The frame clock. Frame 0 is the first frame of a run; game time is the sum of the frames' durations.
class Time {
public:
    // The duration of the frame in progress, in seconds.
    float deltaTime() const { return deltaTime_; }
    // Game time at the frame in progress.
    double time() const { return time_; }
    long frameCount() const { return frame_; }
    bool inFrame() const { return inFrame_; }

    void beginFrame(float duration) {
        deltaTime_ = duration;
        time_ += duration;
        inFrame_ = true;
    }
    void endFrame() {
        inFrame_ = false;
        ++frame_;
    }

private:
    float deltaTime_ = 0;
    double time_ = 0;
    long frame_ = 0;
    bool inFrame_ = false;
};

}  // namespace engine
