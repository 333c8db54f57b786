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

std::string shownText(std::string_view text) {
    constexpr std::size_t kLongest = 40;
    std::string out;
    for (char c : text.substr(0, kLongest)) {
        out += (c >= ' ' && c <= '~') ? c : '?';
    }
    if (text.size() > kLongest) {
        out += "...";
    }
    return out;
}
