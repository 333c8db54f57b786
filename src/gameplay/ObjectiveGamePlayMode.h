#pragma once

// One level in play: set-up, events, clock, moves, matches, cascades and the level's end.
class ObjectiveGamePlayMode {
public:
    // One flag for the whole program: true while the board accepts the player's picks.
    static inline bool canClick = false;
};
