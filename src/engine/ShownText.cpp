/*
 * Copies up to 40 bytes, turning each one outside printable ASCII into '?', and ends longer text
 * with "...".
 */
#include "engine/ShownText.h"

namespace engine {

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

}  // namespace engine
