#pragma once

// The reshuffle resolver as the game-play mode knows it: whether the board has run out of moves.
class IReshuffleResolver {
public:
    virtual ~IReshuffleResolver() = default;

    virtual bool needsReshuffling() = 0;
};
