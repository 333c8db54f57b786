#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a whole output file (a screenshot, a recording, a report) and makes sure every byte got there: a
// full disk, a device that refuses writes or a failing close is an error, not a short file. A regular file
// (or a new one) is written beside its place and renamed over it, so a failure leaves what was there before
// and no truncated file; anything else (a device, a pipe) is written in place. Empty when all went well,
// else why not, in a few words.
std::string writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
