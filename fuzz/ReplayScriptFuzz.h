#pragma once

// What the reader of a --replay script must hold to on any bytes: no crash; a refusal with one short
// printable line; and a script it reads writes out and reads back as the same events. Shared by the fuzzer
// and the corpus replay test.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/InputScript.h"

namespace fuzzing {

namespace detail {

inline bool sameEvents(const engine::InputScript& a, const engine::InputScript& b) {
    if (a.events().size() != b.events().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.events().size(); ++i) {
        const auto& x = a.events()[i];
        const auto& y = b.events()[i];
        const bool samePlace = x.kind == engine::InputScript::Event::Kind::Key
                                   ? x.key == y.key
                                   : x.point.x == y.point.x && x.point.y == y.point.y;
        if (x.frame != y.frame || x.kind != y.kind || !samePlace) {
            return false;
        }
    }
    return true;
}

// A line a player can read on a terminal: not empty, one line, printable and short.
inline std::string badErrorLine(const std::string& error) {
    constexpr std::size_t kLongestLine = 200;
    if (error.empty()) {
        return "a script refused without a reason";
    }
    if (error.size() > kLongestLine) {
        return "an error line of " + std::to_string(error.size()) + " characters";
    }
    for (char c : error) {
        if (c < ' ' || c > '~') {
            return "an error line with an unprintable character";
        }
    }
    return {};
}

}  // namespace detail

// Empty when the reader behaved; otherwise what went wrong.
inline std::string checkReplayScript(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::InputScript::parse(text, error);
    if (!script) {
        return detail::badErrorLine(error);
    }
    const std::string written = script->format();
    std::string againError;
    const auto again = engine::InputScript::parse(written, againError);
    if (!again) {
        return "a script that does not read back after writing it: " + againError;
    }
    if (!detail::sameEvents(*script, *again) || again->format() != written) {
        return "a script that reads back with other events after writing it";
    }
    return {};
}

}  // namespace fuzzing
