#pragma once

#include "engine/DateTime.h"

namespace engine {

// The source of the local date and time ("now") for the game: the system's wall clock in play, a hand-set
// clock in tests.
class Clock {
public:
    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock();

    virtual DateTime now() const = 0;
};

// The system's local time, moved by a fixed offset (to try the game at another moment of the day or year).
class SystemClock : public Clock {
public:
    explicit SystemClock(TimeSpan offset = {});

    DateTime now() const override;

private:
    TimeSpan offset_;
};

// A clock that stands still until a test sets or advances it.
class ManualClock : public Clock {
public:
    explicit ManualClock(DateTime start);

    DateTime now() const override { return now_; }
    void set(DateTime time) { now_ = time; }
    void advance(TimeSpan span) { now_ += span; }

private:
    DateTime now_;
};

}  // namespace engine
