#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A file's bytes exactly as they lie on disk, for tests that damage a save or check what was kept of it.
std::string readBytes(const std::filesystem::path& file);
// Replaces the file's content with the bytes.
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
// The names in a folder, sorted: what a run left behind there.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

}  // namespace testing_support
