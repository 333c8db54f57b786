#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

// Empty when the file can be written at the end of the run; else why not, in a few words. A file that is
// there is opened for writing and left as it is; one that is not is created and removed again.
std::string whyCannotWrite(const std::filesystem::path& file);

// The run's output files (option name and path; an empty path is no output), checked before anything is
// played, so that a long run does not end in losing its recording or report. Says what is wrong on err, one
// line a file; false if any cannot be written.
bool outputsCanBeWritten(const std::vector<std::pair<std::string, std::filesystem::path>>& outputs,
                         std::ostream& err);

}  // namespace app
