#pragma once

// What the game-play mode may ask of the hint resolver: the idle countdown that shows a possible move.
class IHintResolver {
public:
    virtual ~IHintResolver() = default;

    virtual void startResolving() = 0;
    virtual void stopResolving() = 0;
    virtual void reset() = 0;
    // A hint is on show: no need to count towards another.
    virtual void stopCounting() = 0;
};
