#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace app {

// --check-levels FILE: one line per problem or warning of the level file on out, a summary when there is no
// problem. Answers the exit status: 0 for a sound file (warnings or not), 1 for problems, 2 when the file
// cannot be read.
int checkLevelFile(const std::filesystem::path& file, std::ostream& out, std::ostream& errors);

// --level-file FILE: the text of a level file to play instead of the shipped one. Absent when the file
// cannot be read or has problems, after the lines --check-levels would print for it, on errors.
std::optional<std::string> readLevelFileToPlay(const std::filesystem::path& file, std::ostream& errors);

}  // namespace app
