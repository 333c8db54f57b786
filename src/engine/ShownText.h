#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// A piece of outside text fit for a one-line message: a damaged or foreign file may hold any bytes, and a
// line of any length, where a word is expected. Printable characters only, and short even when the text is
// not: at most `longest` characters, then "...".
std::string shownText(std::string_view text, std::size_t longest = 40);
// Paths are longer than words; a line that names one still stays short.
constexpr std::size_t kLongestPathShown = 160;

}  // namespace engine
