#pragma once

#include <optional>
#include <vector>

#include "engine/Random.h"

// How a casual player picks a move on a quiet board: the bot's "casual" player model, next to the "expert"
// one that weighs every swap of the board. A person looks at neighbouring gears, sees the groups in front of
// them (the bigger the group, the likelier it is seen), does not foresee what falls in, takes a while over a
// move, and now and then waits for the hint instead of searching.
class CasualPlayer {
public:
    struct Rules {
        float thinkSecondsMin = 1.5f;  // game time spent looking at a quiet board before a move
        float thinkSecondsMax = 4.0f;
        float noticeThree = 0.3f;     // chance of seeing a move that makes a group of three
        float noticePerGear = 0.2f;   // and how much likelier each gear more makes it
        float noticeMegaGear = 0.5f;  // chance of thinking of tapping a mega gear on the board
        float waitForHint = 0.15f;    // chance of waiting for the hint although a move was seen
        float hintPatience = 8.0f;    // seconds of waiting for a hint before searching every neighbour
    };

    // A move the player may make: a swap of two cells (row * 8 + column) or a tap on a mega gear, with the
    // gears it removes at once.
    struct Option {
        int cellA = 0;
        int cellB = 0;
        bool megaGear = false;
        int removed = 0;
    };

    CasualPlayer(Rules rules, engine::Random& random);

    // Game time this board is looked at before the player acts.
    float thinkingSeconds();
    // The move the player sees among the standing neighbour swaps and mega gear taps; absent when none caught
    // the eye (the player then waits for the hint) or when the player waits for the hint anyway.
    std::optional<Option> pick(const std::vector<Option>& options);
    // After waiting in vain for a hint, the player searches every neighbour pair with care.
    std::optional<Option> pickCarefully(const std::vector<Option>& options);
    const Rules& rules() const { return rules_; }

private:
    bool notices(const Option& option);
    std::optional<Option> largest(const std::vector<Option>& seen);

    Rules rules_;
    engine::Random& random_;
};

// Whether two cells (row * 8 + column) are neighbours on the board: the swaps a person thinks of.
bool areNeighbours(int cellA, int cellB, int size = 8);
