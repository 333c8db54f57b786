#include "engine/ShownText.h"

namespace engine {

std::string shownText(std::string_view text, std::size_t longest) {
    std::string out;
    for (char c : text.substr(0, longest)) {
        out += (c >= ' ' && c <= '~') ? c : '?';
    }
    if (text.size() > longest) {
        out += "...";
    }
    return out;
}

}  // namespace engine
