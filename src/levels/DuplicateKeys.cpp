#include "levels/DuplicateKeys.h"

#include <map>
#include <nlohmann/json.hpp>

namespace {

// One object or array being read: the key it stands under in its parent, and for an object the keys seen
// so far with their lines.
struct Container {
    bool object = false;
    std::string name;
    std::map<std::string, int> keys;
    std::string lastKey;
};

// The text of a string token as the reader decodes it, so that "a" and "\u0061" are the same key.
std::string decoded(std::string_view quoted) {
    try {
        return nlohmann::json::parse(quoted).get<std::string>();
    } catch (const nlohmann::json::exception&) {
        return std::string(quoted);
    }
}

}  // namespace

std::optional<DuplicateKey> findDuplicateKey(std::string_view text) {
    std::vector<Container> open;
    int line = 1;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') {
            ++line;
        } else if (c == '{' || c == '[') {
            Container inner;
            inner.object = c == '{';
            inner.name = open.empty() ? std::string() : open.back().lastKey;
            open.push_back(std::move(inner));
        } else if (c == '}' || c == ']') {
            if (!open.empty()) {
                open.pop_back();
            }
        } else if (c == '"') {
            const std::size_t start = at;
            for (++at; at < text.size() && text[at] != '"'; ++at) {
                at += text[at] == '\\' ? 1 : 0;
            }
            std::size_t next = at + 1;
            while (next < text.size() &&
                   std::string_view(" \t\r\n").find(text[next]) != std::string_view::npos) {
                ++next;
            }
            // A key is the string before a colon; the line breaks between them are counted as the scan goes
            // on.
            const bool isKey = next < text.size() && text[next] == ':' && !open.empty() && open.back().object;
            if (!isKey) {
                continue;
            }
            Container& object = open.back();
            std::string key = decoded(text.substr(start, at + 1 - start));
            if (auto [seen, fresh] = object.keys.emplace(key, line); !fresh) {
                DuplicateKey duplicate;
                for (std::size_t depth = 1; depth < open.size(); ++depth) {
                    duplicate.path.push_back(open[depth].name);
                }
                duplicate.path.push_back(key);
                duplicate.firstLine = seen->second;
                duplicate.secondLine = line;
                return duplicate;
            }
            object.lastKey = std::move(key);
        }
    }
    return std::nullopt;
}
