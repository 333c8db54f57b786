/*
 * Drives coroutines kept in a deque: start runs one up to its first wait, and the two phases later
 * resume those whose wait is over. After each resume an entry is either marked as ended or stamped
 * with the frame and phase it suspended in, which the phases compare so as not to resume it too
 * soon. Stopping only clears the shared running flag; sweep erases the entry later.
 */
#include "engine/RoutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/Component.h"
#include "engine/Log.h"

namespace engine {

namespace wait {
Awaiter until(std::function<bool()> condition) {
    return {WaitCondition{WaitCondition::Kind::Until, 0, std::move(condition)}};
}
}  // namespace wait

namespace {
// Lowers the depth on every way out of a scope, exceptions included; a count left raised would
// keep sweep from erasing again.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

RoutineHandle RoutineScheduler::start(const std::shared_ptr<Component>& owner, Routine routine, double time,
                                      long frame) {
    if (!routine.valid() || routine.done()) {
        return {};
    }
    Entry& started = entries_.emplace_back(
        Entry{owner, owner.get(), std::move(routine), std::make_shared<bool>(true), frame, phase_});
    // Shares the running flag with the entry, so a routine that finishes in its first run returns
    // a handle that already reads as not running.
    RoutineHandle handle(started.running);
    DepthGuard guard(depth_);
    resume(started, time, frame);
    return handle;
}

// A routine may stop itself, and its coroutine must not be destroyed while it executes. It runs on
// to its next wait and is not resumed from there.
void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (handle.running_) {
        *handle.running_ = false;
        sweepDue_ = true;
    }
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (auto& entry : entries_) {
        if (entry.ownerAddress == owner) {
            *entry.running = false;
            sweepDue_ = true;
        }
    }
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return *e.running; }));
}

void RoutineScheduler::resume(Entry& entry, double time, long frame) {
    entry.routine.resume();
    auto& promise = entry.routine.promise();
    // Tested before done(): a coroutine that threw also ends at its final suspend, so it would
    // otherwise finish without a log entry.
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& error) {
            log_.error(std::string("routine stopped by an error: ") + error.what());
        } catch (...) {
            log_.error("routine stopped by an unknown error");
        }
        promise.error = nullptr;
        *entry.running = false;
        sweepDue_ = true;
        return;
    }
    if (entry.routine.done()) {
        *entry.running = false;
        sweepDue_ = true;
        return;
    }
    endOfFrameDue_ = endOfFrameDue_ || promise.wait.kind == WaitCondition::Kind::EndOfFrame;
    // For example, seconds(0.5f) awaited at time 10 changes resumeAtTime from 0.5 to 10.5.
    if (promise.wait.kind == WaitCondition::Kind::Seconds) {
        // A seconds wait arrives holding its duration; from here on it holds the time at which it is over.
        promise.wait.resumeAtTime += time;
    }
    entry.suspendedInFrame = frame;
    entry.suspendedInPhase = phase_;
}

void RoutineScheduler::runRoutinePhase(double time, long frame) {
    ++phase_;
    {
        DepthGuard guard(depth_);
        // Routines started during the walk are appended past this count and left for a later
        // phase. Indexing is needed because appending to a deque invalidates its iterators, though
        // not references to its entries.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (!*entry.running || entry.owner.expired()) {
                sweepDue_ = true;
                continue;
            }
            // A wait begun in frame 7 is passed over while frame is 7 and first considered in
            // frame 8.
            if (entry.suspendedInPhase == phase_ || entry.suspendedInFrame >= frame) {
                continue;
            }
            auto& wait = entry.routine.promise().wait;
            bool ready = false;
            switch (wait.kind) {
                case WaitCondition::Kind::None:
                case WaitCondition::Kind::NextFrame:
                    ready = true;
                    break;
                case WaitCondition::Kind::Seconds:
                    ready = time >= wait.resumeAtTime;
                    break;
                case WaitCondition::Kind::Until:
                    try {
                        // An empty condition counts as met.
                        ready = !wait.condition || wait.condition();
                    } catch (const std::exception& error) {
                        log_.error(std::string("routine stopped by an error in its wait: ") + error.what());
                        *entry.running = false;
                        sweepDue_ = true;
                    }
                    break;
                case WaitCondition::Kind::EndOfFrame:
                    break;
            }
            // Running is read again because the condition itself may have stopped this routine.
            if (ready && *entry.running) {
                resume(entry, time, frame);
            }
        }
    }
    // Called after the block so that the guard has lowered depth_ again; inside it, sweep would
    // return at once.
    sweep();
}

void RoutineScheduler::runEndOfFramePhase(double time, long frame) {
    ++phase_;
    if (endOfFrameDue_) {
        // Cleared before the walk, since a resumed routine that waits for the end of the frame
        // again raises it for the next one.
        endOfFrameDue_ = false;
        DepthGuard guard(depth_);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = entries_[i];
            if (!*entry.running || entry.owner.expired()) {
                sweepDue_ = true;
            } else if (entry.suspendedInPhase != phase_ &&
                       entry.routine.promise().wait.kind == WaitCondition::Kind::EndOfFrame) {
                resume(entry, time, frame);
            }
        }
    }
    sweep();
}

void RoutineScheduler::sweep() {
    if (depth_ > 0 || !sweepDue_) {
        return;
    }
    // Cleared before erasing: destroying a coroutine runs the destructors of its locals, and a
    // stop called from one of them must leave the flag raised.
    sweepDue_ = false;
    std::erase_if(entries_, [](const auto& entry) { return !*entry.running || entry.owner.expired(); });
}

}  // namespace engine
