/*
 * Builds the one-line text of a problem, leaving out the level when it is 0 and an empty key.
 */
#include "levels/LevelProblem.h"

std::string LevelProblem::toText() const {
    std::string text;
    if (level > 0) {
        text = "level " + std::to_string(level);
    }
    if (!key.empty()) {
        text += (text.empty() ? "key \"" : ", key \"") + key + "\"";
    }
    const std::string line = text.empty() ? what : text + ": " + what;
    return warning ? "warning: " + line : line;
}
