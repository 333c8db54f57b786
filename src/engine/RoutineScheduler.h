#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class Log;

// Runs the timed routines of every component. Routines are resumed in two places of the frame: the routine
// phase (next-frame, time and condition waits) and the end-of-frame phase. A routine suspended in a phase is
// never resumed again in that same phase, and a wait begun in a frame's update is not over before the next
// frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(Log& log) : log_(log) {}

    RoutineHandle start(const std::shared_ptr<Component>& owner, Routine routine, double time, long frame);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component* owner);

    void runRoutinePhase(double time, long frame);
    void runEndOfFramePhase(double time, long frame);
    std::size_t runningCount() const;

private:
    struct Entry {
        std::weak_ptr<Component> owner;
        const Component* ownerAddress;
        Routine routine;
        std::shared_ptr<bool> running;
        long suspendedInFrame = 0;
        long suspendedInPhase = 0;
    };

    void resume(Entry& entry, double time, long frame);
    void sweep();

    Log& log_;
    // A deque: a routine resumed from an entry may start another, and the entry must stay where it is.
    std::deque<Entry> entries_;
    long phase_ = 0;
    int depth_ = 0;  // phases and starts in progress; entries are only erased at depth 0
    // A frame of sliding gears resumes every routine once; these spare it the walks that find nothing.
    bool sweepDue_ = false;       // an entry stopped, finished or lost its owner
    bool endOfFrameDue_ = false;  // an entry waits for the end of the frame
};

}  // namespace engine
