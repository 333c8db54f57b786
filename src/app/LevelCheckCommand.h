#pragma once

#include <filesystem>
#include <iosfwd>

namespace app {

// --check-levels FILE: one line per problem or warning of the level file on out, a summary when there is no
// problem. Answers the exit status: 0 for a sound file (warnings or not), 1 for problems, 2 when the file
// cannot be read.
int checkLevelFile(const std::filesystem::path& file, std::ostream& out, std::ostream& errors);

}  // namespace app
