#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// What a suspended routine is waiting for.
struct WaitCondition {
    enum class Kind { None, NextFrame, EndOfFrame, Seconds, Until };
    Kind kind = Kind::None;
    double resumeAtTime = 0;          // Seconds: game time at which the wait is over
    std::function<bool()> condition;  // Until: resumes once this holds
};

// A timed routine: a coroutine that runs across frames. Write it as a function returning Routine that uses
// co_await on the waits below; start it with Component::startRoutine, which runs it at once up to its first
// wait.
class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    promise_type& promise() const { return handle_.promise(); }
    void resume() { handle_.resume(); }

private:
    void destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// The awaitable waits. Each records its condition in the routine's promise; the scheduler resumes the
// routine.
namespace wait {

struct Awaiter {
    WaitCondition condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) {
        WaitCondition& wait = handle.promise().wait;
        wait.kind = condition.kind;
        wait.resumeAtTime = condition.resumeAtTime;
        // Most waits are for a frame: they have no condition to hand over, nor one to drop.
        if (condition.condition || wait.condition) {
            wait.condition = std::move(condition.condition);
        }
    }
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of the next frame.
inline Awaiter nextFrame() {
    return {WaitCondition{WaitCondition::Kind::NextFrame, 0, {}}};
}
// Resumes at the end of the frame in progress (after rendering), or of the next one when called there.
inline Awaiter endOfFrame() {
    return {WaitCondition{WaitCondition::Kind::EndOfFrame, 0, {}}};
}
// Resumes once this much game time has passed (the scheduler turns the duration into a resume time when the
// routine suspends).
inline Awaiter seconds(float seconds) {
    return {WaitCondition{WaitCondition::Kind::Seconds, static_cast<double>(seconds), {}}};
}
// Resumes in the first routine phase in which the condition holds (checked from the next frame on).
// g++ 12 destroys a capturing lambda twice when it is built inside the co_await expression itself, so name
// the awaiter first: `auto ready = wait::until([&] { ... }); co_await ready;`.
Awaiter until(std::function<bool()> condition);

}  // namespace wait

// Names a started routine so that it can be stopped or asked whether it still runs.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<bool> running) : running_(std::move(running)) {}
    bool running() const { return running_ && *running_; }
    bool valid() const { return static_cast<bool>(running_); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.running_ == b.running_;
    }

private:
    friend class RoutineScheduler;
    std::shared_ptr<bool> running_;
};

}  // namespace engine
