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
    // The same moment in universal time. It moves when the player sets the clock, but not when
    // daylight-saving time begins or ends, so a time away measured on it is the real time away.
    virtual DateTime universalNow() const { return now(); }
    // The real time since a local reading of this clock, by the zone's rules: a daylight-saving change in
    // between does not count. A reading in autumn's repeated hour means the later of its two moments that is
    // not ahead of now; one in the hour that spring's change skips counts as if the clock had not changed.
    virtual TimeSpan timeSinceLocal(DateTime local) const { return now() - local; }
};

// The system's local time, moved by a fixed offset (to try the game at another moment of the day or year).
class SystemClock : public Clock {
public:
    explicit SystemClock(TimeSpan offset = {});

    DateTime now() const override;
    DateTime universalNow() const override;
    TimeSpan timeSinceLocal(DateTime local) const override;

private:
    TimeSpan offset_;
};

// A clock that stands still until a test sets or advances it. It knows no zone: local is universal time.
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
