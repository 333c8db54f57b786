#pragma once

#include <string>
#include <string_view>

#include "engine/ShownText.h"

// One thing wrong in a level file: which level (0 for the file as a whole), which key, and what is wrong.
// A warning names something the game plays but a designer hardly meant; it does not fail the check.
struct LevelProblem {
    int level = 0;
    std::string key;  // dotted path inside the level, e.g. "constraints.moves"; empty for the level itself
    std::string what;
    bool warning = false;

    // "level 7, key \"constraints.moves\": ..." in one line, after "warning: " for a warning.
    std::string toText() const;
};

// Pieces of a level file are shown in problems as any outside text is.
using engine::shownText;
