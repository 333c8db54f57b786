#pragma once

#include <optional>
#include <vector>

#include "engine/Random.h"

// How a casual player picks a move on a quiet board: the bot's "casual" player model, next to the "expert"
// one that weighs every swap of the board. The player knows the rules as the first level teaches them: it
// looks for pairs and short lines of a kind and for a gear anywhere on the board that completes them. What
// is near (the two gears close together) or striking (a big group, a mega gear) catches the eye more often
// than what is far, and the longer it looks the more it sees. It does not foresee what falls in, takes a
// person's while over a move, and plays the hint when it saw nothing.
class CasualPlayer {
public:
    struct Rules {
        float thinkSecondsMin = 2.0f;  // game time spent looking at a quiet board before a move
        float thinkSecondsMax = 5.0f;
        // Chances of seeing a move in a look of lookSeconds; a look of t seconds sees it with the chance
        // 1 - (1 - p)^(t / lookSeconds).
        float lookSeconds = 3.0f;
        float noticeThree = 0.3f;     // a swap of two neighbours that makes a group of three
        float noticePerGear = 0.2f;   // how much likelier each gear more makes it
        float noticeMegaGear = 0.5f;  // a tap on a mega gear
        float nearness = 0.6f;        // the chance is multiplied by this for each row or column further apart
        float hintPatience = 8.0f;    // seconds of waiting for a hint before searching the whole board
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

    // Game time this board is looked at before the player acts; the next pick sees what a look this long
    // sees.
    float thinkingSeconds();
    // The move the player sees among the standing swaps and mega gear taps; absent when none caught the eye
    // (the player then waits for the hint).
    std::optional<Option> pick(const std::vector<Option>& options);
    // After waiting in vain for a hint, the player searches the whole board with care.
    std::optional<Option> pickCarefully(const std::vector<Option>& options);
    // The chance that a look of the given seconds sees the option.
    float noticeChance(const Option& option, float seconds) const;
    const Rules& rules() const { return rules_; }

private:
    std::optional<Option> largest(const std::vector<Option>& seen);

    Rules rules_;
    engine::Random& random_;
    float lookedFor_;
};

// How far apart two cells (row * 8 + column) are: the larger of the rows and the columns between them, so
// that neighbours and gears diagonally next to each other are 1 apart.
int cellDistance(int cellA, int cellB, int size = 8);
// Whether two cells share an edge: the swaps a person new to the game thinks of first.
bool areNeighbours(int cellA, int cellB, int size = 8);
