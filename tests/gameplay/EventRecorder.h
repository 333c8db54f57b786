/*
 * Subscribes to the events of a game-play mode on construction and turns them into text, so that a
 * test can compare order and values as plain strings. Recording starts when the object is made;
 * what happened earlier is not seen. The handlers hold the recorder's address, so it must stay in
 * place and alive while the mode can raise events.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/Gear.h"
#include "gameplay/ObjectiveGamePlayMode.h"

// Writes down the game-play mode's events as short lines ("removed 0,2", "score 30", "happy"), in the order
// they were raised.
class EventRecorder {
public:
    std::vector<std::string> lines;

    explicit EventRecorder(ObjectiveGamePlayMode& mode) {
        // Row and column become text as the event arrives, so a line keeps the place the gear had
        // then, even if it moves later.
        auto cell = [](const std::shared_ptr<Gear>& gear) {
            return std::to_string(gear->getRow()) + "," + std::to_string(gear->getColumn());
        };
        mode.subscribeForGearAdditionEvent(this, "added", [this, cell](std::shared_ptr<Gear> gear) {
            lines.push_back("added " + cell(gear));
        });
        mode.subscribeForGearRemovalEvent(this, "removed", [this, cell](std::shared_ptr<Gear> gear) {
            lines.push_back("removed " + cell(gear));
        });
        mode.subscribeForMatchCompletionEvent(this, "matchCompleted",
                                              [this] { lines.push_back("matchCompleted"); });
        mode.subscribeForScoreUpdation(
            this, "score", [this](int score) { lines.push_back("score " + std::to_string(score)); });
        mode.subscribeForTimerUpdation(
            this, "timer", [this](int time) { lines.push_back("timer " + std::to_string(time)); });
        mode.subscribeForMoveUpdation(
            this, "moves", [this](int moves) { lines.push_back("moves " + std::to_string(moves)); });
        mode.subscribeForGameCompletion(this, "gameCompleted", [this](bool completed) {
            lines.push_back(completed ? "gameCompleted true" : "gameCompleted false");
        });
        mode.sad.add(this, "sad", [this] { lines.push_back("sad"); });
        mode.happy.add(this, "happy", [this] { lines.push_back("happy"); });
        mode.excited.add(this, "excited", [this] { lines.push_back("excited"); });
    }

    int count(const std::string& line) const {
        int found = 0;
        for (const auto& entry : lines) {
            // The whole line must match, unlike in only(): "removed" alone counts nothing.
            found += entry == line ? 1 : 0;
        }
        return found;
    }
    // The lines that start with one of the prefixes, in order.
    std::vector<std::string> only(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> kept;
        for (const auto& entry : lines) {
            for (const auto& prefix : prefixes) {
                // Searching backwards from position 0 can match only at the start, which makes
                // this a test for a prefix.
                if (entry.rfind(prefix, 0) == 0) {
                    kept.push_back(entry);
                    // Keeps a line from being listed twice when two prefixes fit it.
                    break;
                }
            }
        }
        return kept;
    }
};
